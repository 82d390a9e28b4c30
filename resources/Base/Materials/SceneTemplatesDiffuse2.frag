#version 330

uniform sampler2D diffuseMap;
uniform sampler2D diffuse2Map;

in vec2 texCoord;

out vec4 fragColour;

void main()
{
    fragColour = texture(diffuseMap, texCoord) * texture(diffuse2Map, texCoord);
}
