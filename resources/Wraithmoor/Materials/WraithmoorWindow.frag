#version 330

// The window's warm glow; a ghost, once one has passed ("ghostPresent"),
// darkens it where its picture is opaque and inside the window.
uniform sampler2D glowMap;
uniform sampler2D ghostMap;
uniform float ghostPresent;

in vec2 glowCoord;
in vec2 ghostCoord;

out vec4 fragColour;

void main()
{
    vec4 glow = texture(glowMap, glowCoord);
    float inside = step(0.0, ghostCoord.x) * step(ghostCoord.x, 1.0);
    float ghost = texture(ghostMap, ghostCoord).a * inside * ghostPresent;
    fragColour = vec4(mix(glow.rgb, glow.rgb * 0.25 + vec3(0.1, 0.12, 0.15), ghost), glow.a);
}
