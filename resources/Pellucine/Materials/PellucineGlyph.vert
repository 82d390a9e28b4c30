#version 330

uniform mat4 worldViewProj;
uniform mat4 diffuseMatrix;

in vec4 vertex;
in vec2 uv0;

out vec2 diffuseCoord;

void main()
{
    gl_Position = worldViewProj * vertex;
    diffuseCoord = (diffuseMatrix * vec4(uv0, 0.0, 1.0)).xy;
}
