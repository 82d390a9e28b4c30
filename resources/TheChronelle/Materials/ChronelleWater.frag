#version 330

uniform sampler2D underWater;

in vec2 texCoord;
in float shade;

out vec4 fragColour;

// Clear water tints the dial a little towards blue-green; a slope facing the
// light (shade above one half) brightens it.
void main()
{
    vec3 seen = texture(underWater, texCoord).rgb;
    float light = 0.9 + 1.2 * (shade - 0.5);
    fragColour = vec4(seen * vec3(0.92, 0.98, 1.0) * light + vec3(0.01, 0.03, 0.04), 1.0);
}
