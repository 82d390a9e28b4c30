#version 330

// A billboard halo that fades out toward FadeoutDistance.
uniform mat4 worldViewProj;
uniform mat4 worldView;
uniform float FadeoutDistance;

in vec4 vertex;
in vec2 uv0;

out vec2 haloCoord;
out float distanceFade;

void main()
{
    gl_Position = worldViewProj * vertex;
    float distance = length((worldView * vertex).xyz);
    distanceFade = FadeoutDistance > 0.0 ? clamp(1.0 - distance / FadeoutDistance, 0.0, 1.0) : 1.0;
    haloCoord = uv0;
}
