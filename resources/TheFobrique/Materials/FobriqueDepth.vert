#version 330

uniform mat4 worldViewProj;
uniform mat4 worldView;

in vec4 vertex;

out float viewDepth;

void main()
{
    gl_Position = worldViewProj * vertex;
    viewDepth = -(worldView * vertex).z;
}
