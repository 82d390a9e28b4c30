#version 330

// The sky's shapes: the gradient from the horizon up (GRADIENT) and the
// moon's disc with its seas (MOON), drawn from their texture coordinates.
uniform vec4 colour;
uniform vec4 horizon;

in vec3 worldNormal;
in vec3 worldPosition;
in vec2 texCoord;

out vec4 fragColour;

void main()
{
#if defined(GRADIENT)
    float up = clamp(normalize(worldPosition).z, 0.0, 1.0);
    fragColour = vec4(mix(horizon.rgb, colour.rgb, pow(up, 0.6)), 1.0);
#elif defined(MOON)
    vec2 d = texCoord * 2.0 - 1.0;
    float r = length(d);
    float seas = 0.12 * (sin(d.x * 7.0 + 1.0) * cos(d.y * 5.0) + 1.0) * step(0.0, d.x + d.y * 0.5);
    float disc = 1.0 - smoothstep(0.92, 1.0, r);
    fragColour = vec4(colour.rgb * (1.0 - seas) * disc, 1.0);
#endif
}
