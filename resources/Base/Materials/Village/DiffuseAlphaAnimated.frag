#version 330

uniform sampler2D diffuseMap;

in vec2 texCoord;

out vec4 fragColour;

void main()
{
    fragColour = texture(diffuseMap, texCoord);
}
