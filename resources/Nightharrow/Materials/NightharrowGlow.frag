#version 330

// The moon's glow, fading from its centre, as strong as "opacity" (the
// scene tunes it and compiles the glow with USE_OPACITY).
uniform vec4 colour;
uniform float opacity;

in vec3 worldNormal;
in vec3 worldPosition;
in vec2 texCoord;

out vec4 fragColour;

void main()
{
    vec2 d = texCoord * 2.0 - 1.0;
    float glow = pow(clamp(1.0 - length(d), 0.0, 1.0), 2.0) * colour.a * opacity;
    fragColour = vec4(colour.rgb, glow);
}
