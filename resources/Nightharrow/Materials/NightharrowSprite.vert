#version 330

// Flames, halos and foam: FadeoutDistance (0: never) fades a sprite out
// towards that distance from the eye.
uniform mat4 worldViewProj;
uniform mat4 worldView;
uniform float FadeoutDistance;

in vec4 vertex;
in vec2 uv0;

out vec2 texCoord;
out float fade;

void main()
{
    gl_Position = worldViewProj * vertex;
    texCoord = uv0;
    float distance = length((worldView * vertex).xyz);
    fade = FadeoutDistance > 0.0 ? clamp(1.0 - distance / FadeoutDistance, 0.0, 1.0) : 1.0;
}
