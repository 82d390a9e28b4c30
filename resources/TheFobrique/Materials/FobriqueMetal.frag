#version 330

// Polished metal: its own colour plus the sky it reflects and a highlight,
// each opened by the brightness of the colour (a threshold and range each).

#include "FobriqueReflection.glsl"

uniform sampler2D diffuseMap;
uniform sampler2D environmentMap;
uniform sampler2D specularMap;
// Environment factor, specular factor, brightness power.
uniform vec4 ReflectionFactors;
// Fresnel power and least reflection.
uniform vec4 FresnelParams;
// Threshold and range of the brightness for the environment, then the highlight.
uniform vec4 LightmapParams;

in vec2 texCoord;
in vec3 worldNormal;
in vec3 toEye;

out vec4 fragColour;

void main()
{
    vec4 colour = texture(diffuseMap, texCoord);
    float brightness = pow(max(dot(colour.rgb, vec3(0.299, 0.587, 0.114)), 0.0), max(ReflectionFactors.z, 0.01));
    float environmentWeight = clamp((brightness - LightmapParams.x) / max(LightmapParams.y, 0.001), 0.0, 1.0);
    float specularWeight = clamp((brightness - LightmapParams.z) / max(LightmapParams.w, 0.001), 0.0, 1.0);
    vec2 reflection = ReflectionCoord(worldNormal, toEye);
    float fresnel = Fresnel(worldNormal, toEye, FresnelParams.x, FresnelParams.y);
    vec3 environment = texture(environmentMap, reflection).rgb * ReflectionFactors.x * fresnel * environmentWeight;
    vec3 specular = texture(specularMap, reflection).rgb * ReflectionFactors.y * specularWeight;
    fragColour = vec4(colour.rgb * (1.0 - 0.5 * ReflectionFactors.x * fresnel) + environment + specular, colour.a);
}
