#version 330

uniform mat4 worldViewProj;

in vec4 vertex;
in vec4 colour;
in vec2 uv0;

out vec4 bandColour;
out vec2 texCoord;

void main()
{
    gl_Position = worldViewProj * vertex;
    bandColour = colour;
    texCoord = uv0;
}
