#version 330

// The bright pass: what exceeds the threshold, ramped in over range and
// scaled by strength. params = (threshold, range, strength, 0).
uniform sampler2D source;
uniform vec4 params;

in vec2 texCoord;

out vec4 fragColour;

void main()
{
    vec3 colour = texture(source, texCoord).rgb;
    float brightness = max(colour.r, max(colour.g, colour.b));
    float weight = clamp((brightness - params.x) / max(params.y, 0.0001), 0.0, 1.0);
    fragColour = vec4(colour * weight * params.z, 1.0);
}
