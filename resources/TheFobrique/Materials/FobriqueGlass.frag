#version 330

// The watch glass: a tinted film that reflects more of the sky at a glancing
// angle and is more opaque where it does.

#include "FobriqueReflection.glsl"

uniform sampler2D environmentMap;
uniform sampler2D specularMap;
// Environment factor, specular factor, brightness power.
uniform vec4 ReflectionFactors;
// Fresnel power, least reflection, reflection factor.
uniform vec4 FresnelParams;
uniform vec4 DiffuseColor;

in vec2 texCoord;
in vec3 worldNormal;
in vec3 toEye;

out vec4 fragColour;

void main()
{
    vec2 reflection = ReflectionCoord(worldNormal, toEye);
    float fresnel = Fresnel(worldNormal, toEye, FresnelParams.x, FresnelParams.y) * FresnelParams.z;
    vec3 environment = texture(environmentMap, reflection).rgb * ReflectionFactors.x;
    vec3 specular = texture(specularMap, reflection).rgb * ReflectionFactors.y;
    vec3 colour = mix(DiffuseColor.rgb, environment, clamp(fresnel, 0.0, 1.0)) + specular;
    fragColour = vec4(colour, clamp(DiffuseColor.a + fresnel, 0.0, 1.0));
}
