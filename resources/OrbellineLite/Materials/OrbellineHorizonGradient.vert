#version 330 core
// The horizon's glow band: v runs from 0 at the horizon to 1 at its top.

in vec4 vertex;
in vec2 uv0;

uniform mat4 worldViewProj;

out float bandHeight;

void main()
{
    gl_Position = worldViewProj * vertex;
    bandHeight = uv0.y;
}
