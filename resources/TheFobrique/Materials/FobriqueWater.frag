#version 330

// Flat water lets the watch show through a faint blue; a slope towards the
// light (up and to the left) brightens it, one away darkens it.

in vec3 slope;

out vec4 fragColour;

void main()
{
    float tilt = clamp(dot(slope.xy, vec2(-0.7, 0.7)) * 40.0, -1.0, 1.0);
    vec3 colour = mix(vec3(0.25, 0.45, 0.6), vec3(0.95, 0.98, 1.0), max(tilt, 0.0));
    fragColour = vec4(colour, 0.12 + 0.45 * abs(tilt));
}
