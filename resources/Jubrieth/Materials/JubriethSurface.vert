#version 330

uniform mat4 worldViewProj;
uniform mat4 world;

in vec4 vertex;
in vec3 normal;
in vec2 uv0;
in vec2 uv1;

out vec3 worldNormal;
out vec3 worldPosition;
out vec2 texCoord;
out vec2 lightmapCoord;

void main()
{
    gl_Position = worldViewProj * vertex;
    worldNormal = mat3(world) * normal;
    worldPosition = (world * vertex).xyz;
    texCoord = uv0;
    lightmapCoord = uv1;
}
