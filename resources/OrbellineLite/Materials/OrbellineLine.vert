#version 330 core
// A wide line in its vertex colours.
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

out vec4 lineColour;
out vec2 lineCoordinate;

void main()
{
    gl_Position = WidenLine(worldViewProj, viewportSize, vertex, normal, binormal, uv0, line_width);
    lineColour = colour;
    lineCoordinate = uv1;
}
