#version 330

// Receivers of depth shadows: where the point falls in the depth texture and
// how deep it lies there, moved toward the shadow camera by DistanceBias.

uniform mat4 worldViewProj;
uniform mat4 world;
uniform mat4 depthViewProjMatrix;
uniform float DistanceBias;

in vec4 vertex;
in vec2 uv0;
in vec2 uv1;

out vec2 diffuseCoord;
out vec2 lightmapCoord;
out vec3 shadowCoord;

void main()
{
    gl_Position = worldViewProj * vertex;
    vec4 projected = depthViewProjMatrix * (world * vertex);
    vec3 ndc = projected.xyz / projected.w;
    // Render textures are addressed from their top row.
    shadowCoord = vec3(ndc.x * 0.5 + 0.5, 0.5 - ndc.y * 0.5, ndc.z * 0.5 + 0.5 - DistanceBias);
    diffuseCoord = uv0;
    lightmapCoord = uv1;
}
