#version 330

// The ground's two pictures are mixed by a blend value: the vertex colour's
// red, or the height of the place in the world.

uniform mat4 worldViewProj;
uniform mat4 world;

in vec4 vertex;
in vec2 uv0;
#ifdef BLEND_BY_COLOUR
in vec4 colour;
#endif

out vec2 texCoord;
out float blend;

void main()
{
    gl_Position = worldViewProj * vertex;
    texCoord = uv0;
#ifdef BLEND_BY_COLOUR
    blend = colour.r;
#else
    blend = (world * vertex).z;
#endif
}
