#version 330

// World position, normal and texture coordinate for the lit desk materials.

uniform mat4 worldViewProj;
uniform mat4 world;

in vec4 vertex;
in vec3 normal;
in vec2 uv0;

out vec3 worldPosition;
out vec3 worldNormal;
out vec2 texCoord;

void main()
{
    gl_Position = worldViewProj * vertex;
    worldPosition = (world * vertex).xyz;
    worldNormal = mat3(world) * normal;
    texCoord = uv0;
}
