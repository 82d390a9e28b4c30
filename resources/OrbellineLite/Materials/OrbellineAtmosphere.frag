#version 330

// The atmosphere's shell: the Rayleigh phase per pixel, the Mie phase from
// the vertex, blended over what lies behind.

in vec3 rayleighColour;
in vec3 mieColour;
in float miePhase;
in vec3 toCamera;
in vec3 sunDirection;

out vec4 fragColour;

void main()
{
    float cosine = dot(sunDirection, normalize(toCamera));
    float rayleighPhase = 0.75 * (1.0 + cosine * cosine);
    vec3 colour = clamp(rayleighPhase * rayleighColour + miePhase * mieColour, 0.0, 1.0);
    fragColour = vec4(colour, max(colour.r, max(colour.g, colour.b)));
}
