#version 330

uniform sampler2D diffuseMap;
uniform float opacity;

in vec2 texCoord;

out vec4 fragColour;

void main()
{
    vec4 texel = texture(diffuseMap, texCoord);
    fragColour = vec4(texel.rgb, texel.a * opacity);
}
