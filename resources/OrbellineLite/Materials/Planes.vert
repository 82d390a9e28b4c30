#version 330
#include "PlaneViewFade.glsl"

// A plane: lit by the globe's light from above, faded by the view and fogged by distance.
uniform mat4 worldViewProj;
uniform mat4 world;
uniform vec4 cameraPosition;
uniform vec4 alpha_params;
uniform vec4 fogParameters;

in vec4 vertex;
in vec3 normal;
in vec4 uv0;

out vec2 diffuseCoord;
out float viewAlpha;
out float fogAmount;
out float shade;

void main()
{
    vec3 worldPosition = (world * vertex).xyz;
    gl_Position = worldViewProj * vertex;
    diffuseCoord = uv0.xy;
    vec3 toCamera = cameraPosition.xyz - worldPosition;
    viewAlpha = PlaneViewFade(alpha_params, worldPosition, cameraPosition.xyz);
    fogAmount = clamp((length(toCamera) - fogParameters.y) * fogParameters.w, 0.0, 1.0);
    vec3 worldNormal = normalize(mat3(world) * normal);
    shade = 0.65 + 0.35 * max(dot(worldNormal, normalize(worldPosition)), 0.0);
}
