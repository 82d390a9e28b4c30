#version 330 core
// A line of the sky-map grid: wide, faded by alpha and, with tc_scale above
// 0, dashed along its length (the second texture coordinate counts the
// line's 5-degree segments; tc_scale is the dash period in degrees).
#include "OrbellineLineWidth.glsl"

in vec4 vertex;
in vec3 normal;
in vec3 binormal;
in vec2 uv0;
in vec2 uv1;
in vec4 colour;

uniform mat4 worldViewProj;
uniform vec4 viewportSize;
uniform float line_width;
uniform float alpha;
uniform float tc_scale;

out vec4 lineColour;
out float dashCoordinate;

void main()
{
    gl_Position = WidenLine(worldViewProj, viewportSize, vertex, normal, binormal, uv0, line_width);
    lineColour = vec4(colour.rgb, colour.a * alpha);
    dashCoordinate = tc_scale > 0.0 ? uv1.x * 5.0 / tc_scale : -1.0;
}
