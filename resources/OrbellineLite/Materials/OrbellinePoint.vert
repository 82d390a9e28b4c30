#version 330 core
// A point marker's corner in its billboard colour.
in vec4 vertex;
in vec4 colour;
in vec2 uv0;

uniform mat4 worldViewProj;

out vec4 textColour;
out vec2 glyphCoordinate;

void main()
{
    gl_Position = worldViewProj * vertex;
    textColour = colour;
    glyphCoordinate = uv0;
}
