#version 330

// The scene's bump materials with a specular glint of the sun (light 0):
// specularParameters = (level, power, Fresnel power, 0), lightMaterialSpecular
// the pass's specular colour times the sun's. LIGHTMAP multiplies a baked
// light map; ENVIRONMENT blends toward the environment map by the diffuse
// alpha, by a Fresnel term when its power is above 0.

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
uniform vec4 specularParameters;
uniform vec4 lightMaterialSpecular;
uniform vec3 cameraPosition;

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
    vec3 toEye = normalize(cameraPosition - worldPosition);
#ifdef ENVIRONMENT
    vec3 r = normalize(reflected + vec3(0.0, 0.0, 1.0));
    float amount = diffuse.a;
    if (specularParameters.z > 0.0)
        amount *= pow(1.0 - clamp(dot(toEye, surfaceNormal), 0.0, 1.0), specularParameters.z);
    colour = mix(colour, texture(environmentMap, r.xy * 0.5 + 0.5).rgb, amount);
    diffuse.a = 1.0;
#endif
    vec3 toSun = normalize(lightPositions[0].xyz - worldPosition * lightPositions[0].w);
    vec3 halfway = normalize(toSun + toEye);
    float glint = pow(max(dot(surfaceNormal, halfway), 0.0), max(specularParameters.y, 1.0)) * specularParameters.x;
    colour += glint * lightMaterialSpecular.rgb;
    fragColour = vec4(colour, diffuse.a);
}
