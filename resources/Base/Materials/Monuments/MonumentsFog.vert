#version 330

#define FOG_NONE 0
#define FOG_EXP 1
#define FOG_EXP2 2
#define FOG_LINEAR 3
#ifndef FOG_MODE
#define FOG_MODE FOG_NONE
#endif

uniform mat4 worldViewProj;
uniform mat4 worldView;
// Density, linear start, linear end, 1 / (end - start).
uniform vec4 fogParams;

in vec4 vertex;
in vec2 uv0;

out vec2 texCoord;
// How much of the surface shows through the fog: 1 clear, 0 all fog.
out float visibility;

void main()
{
    gl_Position = worldViewProj * vertex;
    texCoord = uv0;
    float distance = length((worldView * vertex).xyz);
#if FOG_MODE == FOG_EXP
    visibility = exp(-fogParams.x * distance);
#elif FOG_MODE == FOG_EXP2
    visibility = exp(-(fogParams.x * distance) * (fogParams.x * distance));
#elif FOG_MODE == FOG_LINEAR
    visibility = clamp((fogParams.z - distance) * fogParams.w, 0.0, 1.0);
#else
    visibility = 1.0;
#endif
}
