#version 330

// Lit by the spring sun high in the south-west with a bright sky's light
// from everywhere; TEXTURED takes the colour from the picture too, GLOW is
// the picture alone (the sun).
uniform vec4 colour;
uniform sampler2D diffuseMap;

in vec3 worldNormal;
in vec3 worldPosition;
in vec2 texCoord;

out vec4 fragColour;

void main()
{
#ifdef GLOW
    fragColour = texture(diffuseMap, texCoord) * colour;
#else
    vec3 n = normalize(worldNormal);
    vec3 sun = normalize(vec3(-0.4, 0.6, 0.7));
    float lit = 0.45 + 0.55 * abs(dot(n, sun));
    vec3 base = colour.rgb;
#ifdef TEXTURED
    base *= texture(diffuseMap, texCoord).rgb;
#endif
    fragColour = vec4(base * lit, colour.a);
#endif
}
