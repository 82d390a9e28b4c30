#version 330

uniform mat4 worldViewProj;
uniform mat4 firstTextureMatrix;
uniform mat4 secondTextureMatrix;

in vec4 vertex;
in vec2 uv0;

out vec2 firstCoord;
out vec2 secondCoord;

void main()
{
    gl_Position = worldViewProj * vertex;
    firstCoord = (firstTextureMatrix * vec4(uv0, 0.0, 1.0)).xy;
    secondCoord = (secondTextureMatrix * vec4(uv0, 0.0, 1.0)).xy;
}
