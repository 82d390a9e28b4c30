#version 330

// A light map drawn as it is; its blending multiplies it into the picture.

uniform sampler2D lightMap;

in vec2 texCoord;

out vec4 fragColour;

void main()
{
    fragColour = texture(lightMap, texCoord);
}
