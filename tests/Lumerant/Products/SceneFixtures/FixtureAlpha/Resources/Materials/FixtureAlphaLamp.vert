#version 330

uniform mat4 worldViewProj;
uniform mat4 flameMatrix;

in vec4 vertex;
in vec2 uv0;

out vec2 flameCoord;
out float height;

void main()
{
    gl_Position = worldViewProj * vertex;
    flameCoord = (flameMatrix * vec4(uv0, 0.0, 1.0)).xy;
    height = uv0.y;
}
