#version 330

uniform mat4 worldViewProj;

in vec4 vertex;
in vec2 uv0;
#ifdef VERTEX_COLOUR
in vec4 colour;
out vec4 vertexColour;
#endif

out vec2 texCoord;

void main()
{
    gl_Position = worldViewProj * vertex;
    texCoord = uv0;
#ifdef VERTEX_COLOUR
    vertexColour = colour;
#endif
}
