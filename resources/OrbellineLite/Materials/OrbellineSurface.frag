#version 330

// The globe's surfaces lit by the sun: a soft terminator, the night side in
// the shade colour, the light map (LIGHTMAP) and the relief's normal map
// (BUMP) when the material has them, then fog; ALPHA keeps the texture's
// alpha, times the material's.

uniform sampler2D diffuseMap;
#ifdef LIGHTMAP
uniform sampler2D lightMap;
#endif
#ifdef BUMP
uniform sampler2D normalMap;
#endif
uniform vec3 sunDirection;
uniform float alpha;
uniform vec4 v4FogColor;
uniform float mipmapBias;
uniform vec4 v4ShadeColor;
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
    vec3 n = normalize(worldNormal);
#ifdef BUMP
    vec3 relief = texture(normalMap, diffuseCoord).xyz * 2.0 - 1.0;
    n = normalize(n + (relief.x * vec3(1.0, 0.0, 0.0) + relief.y * vec3(0.0, 1.0, 0.0)) * 0.3);
#endif
    float daylight = smoothstep(-0.1, 0.2, dot(n, normalize(sunDirection)));
    colour.rgb = mix(colour.rgb * v4ShadeColor.rgb, colour.rgb, daylight);
    vec3 fog = mix(v4FogColor.rgb, scatteringColour.rgb, scatteringColour.a);
    colour.rgb = mix(colour.rgb, fog, fogAmount);
#ifdef ALPHA
    fragColour = vec4(colour.rgb, colour.a * alpha);
#else
    fragColour = vec4(colour.rgb, alpha);
#endif
}
