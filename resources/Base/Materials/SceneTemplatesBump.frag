#version 330

// Normal-mapped diffuse lighting by the object's lights. LIGHTMAP multiplies
// a baked light map on the second texture set; ENVIRONMENT blends towards an
// environment (sphere) map by the diffuse texture's alpha.

#include "SceneLights.glsl"

uniform sampler2D diffuseMap;
uniform sampler2D bumpMap;
#ifdef LIGHTMAP
uniform sampler2D lightMap;
#endif
#ifdef ENVIRONMENT
uniform sampler2D environmentMap;
#endif
uniform vec4 ambient;

in vec2 diffuseCoord;
in vec2 lightmapCoord;
in vec3 worldPosition;
in vec3 worldTangent;
in vec3 worldBinormal;
in vec3 worldNormal;
in vec3 reflected;

out vec4 fragColour;

void main()
{
    vec4 diffuse = texture(diffuseMap, diffuseCoord);
    vec3 bump = normalize(texture(bumpMap, diffuseCoord).rgb * 2.0 - 1.0);
    mat3 surfaceFrame = mat3(normalize(worldTangent), normalize(worldBinormal), normalize(worldNormal));
    vec3 surfaceNormal = normalize(surfaceFrame * bump);
    vec3 colour = diffuse.rgb * (ambient.rgb + SceneLightsDiffuse(worldPosition, surfaceNormal));
#ifdef LIGHTMAP
    colour *= texture(lightMap, lightmapCoord).rgb;
#endif
#ifdef ENVIRONMENT
    vec3 r = normalize(reflected + vec3(0.0, 0.0, 1.0));
    colour = mix(colour, texture(environmentMap, r.xy * 0.5 + 0.5).rgb, diffuse.a);
    diffuse.a = 1.0;
#endif
    fragColour = vec4(colour, diffuse.a);
}
