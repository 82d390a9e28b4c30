#version 330

// The fountain's basin water: three layers of the pond's ripples drifting at
// their own speeds, BumpParamsN = (drift x, drift y per second, tiling), and
// the screen position for the picture of what lies beneath.

uniform mat4 worldViewProj;
uniform mat4 world;
uniform vec3 eyePosition;
uniform float time;
uniform float targetFlipping; // -1 where the render target stores rows bottom-up
uniform vec3 BumpParams1;
uniform vec3 BumpParams2;
uniform vec3 BumpParams3;

in vec4 vertex;
in vec2 uv0;

out vec2 bumpCoord1;
out vec2 bumpCoord2;
out vec2 bumpCoord3;
out vec4 projectedPosition;
out vec3 toEye;

void main()
{
    gl_Position = worldViewProj * vertex;
    projectedPosition = vec4(gl_Position.x, gl_Position.y * targetFlipping, gl_Position.zw);
    toEye = eyePosition - (world * vertex).xyz;
    bumpCoord1 = uv0 * BumpParams1.z + BumpParams1.xy * time;
    bumpCoord2 = uv0 * BumpParams2.z * 0.8 + BumpParams2.xy * time;
    bumpCoord3 = uv0 * BumpParams3.z * 1.25 + BumpParams3.xy * time;
}
