#version 330

uniform vec4 vertexColor;

out vec4 fragColour;

void main()
{
    fragColour = vertexColor;
}
