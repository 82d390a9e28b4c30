#version 330

// The globe's surfaces under simple lighting: the day colours everywhere
// (the sun's side and the night side are the day-night and scattering
// variants' work), times the light map (LIGHTMAP) when the material has one,
// the relief's normal map (BUMP) brightening and darkening its slopes a little,
// then fog; ALPHA keeps the texture's alpha, times the material's, and
// ALPHAMAP (with ALPHA) the alpha map's too.

uniform sampler2D diffuseMap;
#ifdef LIGHTMAP
uniform sampler2D lightMap;
#endif
#ifdef BUMP
uniform sampler2D normalMap;
#endif
#ifdef ALPHAMAP
uniform sampler2D alphaMap;
in vec2 alphaCoord;
#endif
uniform float alpha;
uniform vec4 v4FogColor;
uniform float mipmapBias;
uniform vec4 diffuseColor;

in vec2 diffuseCoord;
in vec2 lightmapCoord;
in vec3 worldNormal;
in vec4 scatteringColour;
in float fogAmount;

out vec4 fragColour;

void main()
{
    vec4 colour = texture(diffuseMap, diffuseCoord, mipmapBias) * diffuseColor;
#ifdef LIGHTMAP
    colour.rgb *= texture(lightMap, lightmapCoord).rgb;
#endif
#ifdef BUMP
    // Slopes facing up the map catch a little more light, as a relief print.
    vec3 relief = texture(normalMap, diffuseCoord).xyz * 2.0 - 1.0;
    colour.rgb *= clamp(1.0 + 0.3 * relief.y, 0.0, 2.0);
#endif
#ifdef ALPHAMAP
    // A mask in its grey or in its alpha: both multiply.
    vec4 mask = texture(alphaMap, alphaCoord);
    colour.a *= mask.r * mask.a;
#endif
    vec3 fog = mix(v4FogColor.rgb, scatteringColour.rgb, scatteringColour.a);
    colour.rgb = mix(colour.rgb, fog, fogAmount);
#ifdef ALPHA
    fragColour = vec4(colour.rgb, colour.a * alpha);
#else
    fragColour = vec4(colour.rgb, alpha);
#endif
}
