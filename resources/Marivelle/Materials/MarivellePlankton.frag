#version 330

uniform sampler2D diffuseMap;

in vec2 texCoord;
in vec4 speckColour;

out vec4 fragColour;

void main()
{
    fragColour = texture(diffuseMap, texCoord) * speckColour;
}
