#version 330

uniform sampler2D pointerMap;

in vec4 bandColour;
in vec2 texCoord;

out vec4 fragColour;

void main()
{
    fragColour = bandColour * texture(pointerMap, texCoord);
}
