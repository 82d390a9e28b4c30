#version 330

uniform mat4 worldViewProj;
uniform mat4 world;
uniform mat4 texureMatrix;

in vec4 vertex;

out vec4 causticCoord;

void main()
{
    gl_Position = worldViewProj * vertex;
    causticCoord = texureMatrix * (world * vertex);
}
