#version 330

uniform mat4 worldViewProj;
// Sideways reach of the waves (x, y, z) at a blade's tip.
uniform vec4 waveDistort;
// How far the light follows the waves in the lightmap.
uniform vec4 lightDistort;
// The four waves' directions (x and y components) and speeds.
uniform vec4 waveDirx;
uniform vec4 waveDiry;
uniform vec4 waveSpeed;
uniform float time;

in vec4 vertex;
in vec2 uv0;
in vec2 uv1;

out vec2 bladeCoord;
out vec2 lightCoord;

void main()
{
    vec4 phases = waveDirx * vertex.x + waveDiry * vertex.y + waveSpeed * time * 6.2831853;
    vec4 waves = sin(phases);
    float sway = dot(waves, vec4(0.25));
    // The blade texture's top (v = 0) is the tip, which moves the most.
    float tip = 1.0 - clamp(uv0.y, 0.0, 1.0);
    vec3 offset = waveDistort.xyz * vec3(sway, dot(waves, vec4(0.25, -0.25, 0.25, -0.25)), sway * 0.5) * tip;
    gl_Position = worldViewProj * vec4(vertex.xyz + offset, 1.0);
    bladeCoord = uv0;
    lightCoord = uv1 + lightDistort.xy * sway;
}
