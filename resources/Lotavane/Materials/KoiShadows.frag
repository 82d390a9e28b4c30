#version 330

uniform sampler2D pictureMap;
uniform vec4 casterColour;

in vec2 texCoord;

out vec4 fragColour;

void main()
{
    if (texture(pictureMap, texCoord).a < 0.5)
        discard;
    fragColour = vec4(casterColour.rgb, 1.0);
}
