#version 330

uniform mat4 worldViewProj;

in vec4 vertex;

out float height;

void main()
{
    gl_Position = worldViewProj * vertex;
    height = normalize(vertex.xyz).z;
}
