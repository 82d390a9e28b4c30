#version 330

uniform mat4 worldViewProj;
uniform mat4 world;
uniform vec3 cameraPosition;

in vec4 vertex;
in vec3 normal;
in vec2 uv0;

out vec2 texCoord;
out vec3 worldNormal;
out vec3 toEye;

void main()
{
    gl_Position = worldViewProj * vertex;
    worldNormal = mat3(world) * normal;
    toEye = cameraPosition - (world * vertex).xyz;
    texCoord = uv0;
}
