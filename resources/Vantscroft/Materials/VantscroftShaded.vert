#version 330

uniform mat4 worldViewProj;
uniform mat4 world;

in vec4 vertex;
in vec3 normal;
in vec2 uv0;

out vec3 worldNormal;
out vec3 worldPosition;
out vec2 texCoord;

void main()
{
    gl_Position = worldViewProj * vertex;
    worldNormal = mat3(world) * normal;
    worldPosition = (world * vertex).xyz;
    texCoord = uv0;
}
