#version 330

// The pendant's picture. USE_TEXCOORD1 lays it out by the mesh's second
// texture set; the scene drops the define, so that any picture fills the
// pendant by the first.

uniform mat4 worldViewProj;

in vec4 vertex;
in vec2 uv0;
#ifdef USE_TEXCOORD1
in vec2 uv1;
#endif

out vec2 texCoord;

void main()
{
    gl_Position = worldViewProj * vertex;
#ifdef USE_TEXCOORD1
    texCoord = uv1;
#else
    texCoord = uv0;
#endif
}
