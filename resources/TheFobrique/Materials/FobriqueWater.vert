#version 330

uniform mat4 worldViewProj;

in vec4 vertex;
in vec3 normal;

out vec3 slope;

void main()
{
    gl_Position = worldViewProj * vertex;
    slope = normal;
}
