#version 330

// Normal-mapped diffuse lighting by the object's lights. LIGHTMAP multiplies
// a baked light map on the second texture set; ENVIRONMENT blends towards an
// environment (sphere) map by the diffuse texture's alpha. SPECULAR adds the
// lights' highlights in the material's specular colour, specularLevel strong
// (none at 0) and specularPower sharp.

#include "SceneLights.glsl"

uniform sampler2D diffuseMap;
uniform sampler2D bumpMap;
#ifdef LIGHTMAP
uniform sampler2D lightMap;
#endif
#ifdef ENVIRONMENT
uniform sampler2D environmentMap;
#endif
#ifdef SPECULAR
uniform float specularLevel;
uniform float specularPower;
uniform vec4 materialSpecular;
uniform vec4 lightSpecularColours[8];
uniform vec3 cameraPosition;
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

#ifdef SPECULAR
// The highlights of the lights on a surface at position facing normal, seen from the camera.
vec3 Highlights(vec3 position, vec3 normal)
{
    vec3 toEye = normalize(cameraPosition - position);
    vec3 light = vec3(0.0);
    int count = min(int(lightCount), 8);
    for (int i = 0; i < count; ++i)
    {
        vec3 toLight = lightPositions[i].xyz - position * lightPositions[i].w;
        vec3 halfway = normalize(normalize(toLight) + toEye);
        float facing = step(0.0, dot(normal, toLight));
        light += lightSpecularColours[i].rgb * facing * pow(max(dot(normal, halfway), 0.0), specularPower) *
                 LightReach(i, toLight);
    }
    return light;
}
#endif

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
#ifdef SPECULAR
    colour += materialSpecular.rgb * specularLevel * Highlights(worldPosition, surfaceNormal);
#endif
    fragColour = vec4(colour, diffuse.a);
}
