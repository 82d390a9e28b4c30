#version 330

uniform sampler2D pictureMap;

in vec2 texCoord;

out vec4 fragColour;

void main()
{
    fragColour = texture(pictureMap, texCoord);
}
