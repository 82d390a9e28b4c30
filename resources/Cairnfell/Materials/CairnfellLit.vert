#version 330

// The valley's surfaces: world normal for the winter light and the texture set.

uniform mat4 worldViewProj;
uniform mat4 world;

in vec4 vertex;
in vec3 normal;
in vec2 uv0;

out vec2 texCoord;
out vec3 worldNormal;

void main()
{
    gl_Position = worldViewProj * vertex;
    worldNormal = mat3(world) * normal;
    texCoord = uv0;
}
