#version 330

uniform sampler2D diffuseMap;

in vec2 texturePosition;

out vec4 fragColour;

void main()
{
    fragColour = vec4(texture(diffuseMap, texturePosition).rgb, 1.0);
}
