#version 330

uniform mat4 worldViewProj;
uniform mat4 world;

in vec4 vertex;

out vec3 worldPosition;

void main()
{
    gl_Position = worldViewProj * vertex;
    worldPosition = (world * vertex).xyz;
}
