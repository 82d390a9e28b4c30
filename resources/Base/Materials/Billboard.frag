#version 330

uniform sampler2D flare;
uniform float opacity;

in vec2 texCoord;

out vec4 fragColour;

void main()
{
    fragColour = vec4(texture(flare, texCoord).rgb * opacity, 1.0);
}
