#version 330
#include "PlaneViewFade.glsl"

// A contrail strip: its colour's alpha carries the age and view fade the
// layer computed; alpha_params fades it further by the view as for planes.
uniform mat4 worldViewProj;
uniform vec4 cameraPosition;
uniform vec4 alpha_params;

in vec4 vertex;
in vec4 colour;
in vec4 uv0;

out vec2 contrailCoord;
out float alpha;

void main()
{
    gl_Position = worldViewProj * vertex;
    contrailCoord = uv0.xy;
    alpha = colour.a * PlaneViewFade(alpha_params, vertex.xyz, cameraPosition.xyz);
}
