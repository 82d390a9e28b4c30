#version 330

// Normal-mapped diffuse lighting by the first light. LIGHTMAP multiplies a
// baked light map on the second texture set; ENVIRONMENT blends towards an
// environment (sphere) map by the diffuse texture's alpha.

uniform sampler2D diffuseMap;
uniform sampler2D bumpMap;
#ifdef LIGHTMAP
uniform sampler2D lightMap;
#endif
#ifdef ENVIRONMENT
uniform sampler2D environmentMap;
#endif
uniform vec4 lightDiffuse;
uniform vec4 ambient;

in vec2 diffuseCoord;
in vec2 lightmapCoord;
in vec3 lightDirection;
in vec3 reflected;

out vec4 fragColour;

void main()
{
    vec4 diffuse = texture(diffuseMap, diffuseCoord);
    vec3 surfaceNormal = normalize(texture(bumpMap, diffuseCoord).rgb * 2.0 - 1.0);
    float lambert = max(dot(surfaceNormal, normalize(lightDirection)), 0.0);
    vec3 colour = diffuse.rgb * (ambient.rgb + lightDiffuse.rgb * lambert);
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
