#version 330

uniform mat4 worldViewProj;
uniform mat4 lavaMatrix;

in vec4 vertex;
in vec2 uv0;

out vec2 lavaCoord;
out vec2 woodCoord;

void main()
{
    gl_Position = worldViewProj * vertex;
    lavaCoord = (lavaMatrix * vec4(uv0, 0.0, 1.0)).xy;
    woodCoord = uv0;
}
