#version 330

// Lit objects take their faded light from the pass colours, which the shadow
// volumes scale. LIGHTMAP: baked light has no pass colour, so the factors
// darken the light map (the ambient level, and the direct light fading out
// above it).

uniform sampler2D diffuseMap;
#ifdef LIGHTMAP
uniform sampler2D lightMap;
uniform float diffuseFactor;
uniform float ambientFactor;
#else
uniform vec4 surfaceAmbient;
uniform vec4 surfaceDiffuse;
uniform vec4 surfaceEmissive;
uniform vec4 ambientLight;
#endif

in vec2 diffuseCoord;
in vec2 lightmapCoord;
in vec3 diffuseLight;

out vec4 fragColour;

void main()
{
    vec4 diffuse = texture(diffuseMap, diffuseCoord);
#ifdef LIGHTMAP
    vec3 light = texture(lightMap, lightmapCoord).rgb * mix(ambientFactor, 1.0, diffuseFactor);
    fragColour = vec4(diffuse.rgb * light, diffuse.a);
#else
    vec3 light = surfaceEmissive.rgb + surfaceAmbient.rgb * ambientLight.rgb +
                 surfaceDiffuse.rgb * diffuseLight;
    fragColour = vec4(diffuse.rgb * light, diffuse.a * surfaceDiffuse.a);
#endif
}
