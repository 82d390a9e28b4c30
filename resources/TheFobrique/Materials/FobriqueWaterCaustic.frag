#version 330

// Steeper slopes focus the light more: they read a smaller level of the
// bright texture's ramp.

uniform sampler2D brightMap;

in vec3 slope;

out vec4 fragColour;

void main()
{
    float focus = clamp(length(slope.xy) * 60.0, 0.0, 1.0);
    float grey = textureLod(brightMap, vec2(0.5), 8.0 * (1.0 - focus)).r;
    fragColour = vec4(vec3(grey), 1.0);
}
