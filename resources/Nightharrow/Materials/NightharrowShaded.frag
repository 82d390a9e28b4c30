#version 330

// Moonlit from the sky behind the garden, with a floor of ambient light so
// that the night stays readable; emissive adds the glow of lit things, and a
// carved pumpkin (CARVED) glows from within by candlelight. TEXTURED takes
// the colour from the "Diffuse" picture too (the figures); INNER_GLOW adds
// the pass's ambient colour as light from within (a pumpkin's flesh, which
// the scene lights up and dims through it).
uniform vec4 colour;
uniform vec4 emissive;
uniform float ambient;
uniform vec4 candle;
uniform sampler2D diffuseMap;
uniform vec4 surfaceAmbient;

in vec3 worldNormal;
in vec3 worldPosition;
in vec2 texCoord;

out vec4 fragColour;

void main()
{
    vec3 n = normalize(worldNormal);
    vec3 moon = normalize(vec3(-0.2, 0.9, 0.5));
    float lit = ambient + (1.0 - ambient) * (0.7 * abs(dot(n, moon)) + 0.3 * abs(n.z));
    vec3 base = colour.rgb;
#ifdef TEXTURED
    base *= texture(diffuseMap, texCoord).rgb;
#endif
    vec3 rgb = base * lit + emissive.rgb;
#ifdef INNER_GLOW
    rgb = base * (0.3 * lit + 1.6 * surfaceAmbient.rgb);
#endif
#ifdef CARVED
    // The carved face: bands across the front let the candle through.
    float carving = step(0.6, fract(texCoord.y * 5.0)) * step(0.3, abs(n.y));
    rgb += candle.rgb * carving;
#endif
    fragColour = vec4(rgb, colour.a);
}
