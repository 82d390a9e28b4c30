#version 330

uniform mat4 worldViewProj;
uniform float texture_scroll_v;

in vec4 vertex;
in vec2 uv0;

out vec2 foamCoord;
// 0 at the stern, 1 at the wake's far end (v runs astern over three repeats).
out float astern;

void main()
{
    gl_Position = worldViewProj * vertex;
    foamCoord = uv0 + vec2(0.0, texture_scroll_v);
    astern = uv0.y / 3.0;
}
