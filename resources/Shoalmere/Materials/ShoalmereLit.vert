#version 330

// A surface lit by the scene's sun (light 0) and fogged linearly over the
// distance from the eye. wrap > 0 lets light round the edge of thin things
// (leaves, blades), which face either way.

uniform mat4 worldViewProj;
uniform mat4 world;
uniform vec4 lightPosition;
uniform vec3 eyePosition;
uniform vec4 fogRange; // density, linear start, linear end, 1 / (end - start)
uniform float wrap;

in vec4 vertex;
in vec3 normal;
in vec2 uv0;

out vec2 texCoord;
out float lambert;
out float fog;

void main()
{
    gl_Position = worldViewProj * vertex;
    texCoord = uv0;
    vec3 worldPosition = (world * vertex).xyz;
    vec3 worldNormal = normalize(mat3(world) * normal);
    vec3 toLight = normalize(lightPosition.xyz - worldPosition * lightPosition.w);
    float facing = dot(worldNormal, toLight);
    lambert = clamp((wrap > 0.0 ? abs(facing) : facing) + wrap, 0.0, 1.0) / (1.0 + wrap);
    float distance = length(eyePosition - worldPosition);
    fog = fogRange.w > 0.0 ? clamp((fogRange.z - distance) * fogRange.w, 0.0, 1.0) : 1.0;
}
