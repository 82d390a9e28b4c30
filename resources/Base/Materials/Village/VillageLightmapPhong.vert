#version 330

uniform mat4 worldViewProj;
uniform mat4 world;

in vec4 vertex;
in vec3 normal;
in vec2 uv0;
in vec2 uv1;

out vec2 texCoord;
out vec2 lightCoord;
out vec3 worldPosition;
out vec3 worldNormal;

void main()
{
    gl_Position = worldViewProj * vertex;
    worldPosition = (world * vertex).xyz;
    worldNormal = mat3(world) * normal;
    texCoord = uv0;
    lightCoord = uv1;
}
