#version 330 core
// A line of the globe's grid: wide, shaded, fading where the globe turns
// away from the camera and, with tc_scale above 0, dashed along its length.
#include "OrbellineLineWidth.glsl"

in vec4 vertex;
in vec3 normal;
in vec3 binormal;
in vec2 uv0;
in vec2 uv1;
in vec4 colour;

uniform mat4 worldViewProj;
uniform mat4 world;
uniform vec4 viewportSize;
uniform vec3 cameraPosition;
uniform float line_width;
// MinAlpha, the group's alpha, 1 / (1 - MinAlpha), AlphaPower.
uniform vec4 alpha_params;
// Red, green, blue and the strength of the shade.
uniform vec4 v4ShadeColor;
// Scene units of one dash period, in hundreds; 0 draws the line solid.
uniform float tc_scale;

out vec4 lineColour;
out float dashCoordinate;

void main()
{
    gl_Position = WidenLine(worldViewProj, viewportSize, vertex, normal, binormal, uv0, line_width);
    vec3 place = normalize((world * vertex).xyz);
    float facing = clamp((dot(normalize(cameraPosition), place) - alpha_params.x) * alpha_params.z, 0.0, 1.0);
    vec3 shade = mix(vec3(1.0), v4ShadeColor.rgb, clamp(v4ShadeColor.a, 0.0, 1.0));
    lineColour = vec4(colour.rgb * shade, colour.a * alpha_params.y * pow(facing, alpha_params.w));
    dashCoordinate = tc_scale > 0.0 ? uv1.x / (100.0 * tc_scale) : -1.0;
}
