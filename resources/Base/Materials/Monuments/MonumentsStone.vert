#version 330

uniform mat4 worldViewProj;

in vec4 vertex;
in vec2 uv0;
in vec2 uv1;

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
