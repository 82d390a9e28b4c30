#version 330

uniform mat4 worldViewProj;

in vec4 vertex;
in vec2 uv0;
in vec2 uv1;

out vec2 diffuseCoord;
out vec2 lightmapCoord;

void main()
{
    gl_Position = worldViewProj * vertex;
    diffuseCoord = uv0;
    lightmapCoord = uv1;
}
