#version 330 core
in vec4 lineColour;
in vec2 lineCoordinate;

out vec4 fragColour;

void main()
{
    fragColour = lineColour;
}
