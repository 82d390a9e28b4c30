#version 330

// Ice and rails: the picture lit by the lamps, mirroring the environment by
// a fresnel term, with a specular glint of the lamps.
#include "SceneLights.glsl"

uniform sampler2D diffuseMap;
uniform samplerCube environmentMap;
uniform vec3 eyePosition;
uniform vec4 ambient;
uniform float EnvironmentFactor;
uniform vec3 FresnelParams;  // power, minimum reflection, reflection factor
uniform vec2 SpecParams;     // factor, power

in vec3 worldNormal;
in vec3 worldPosition;
in vec2 texCoord;

out vec4 fragColour;

void main()
{
    vec3 normal = normalize(worldNormal);
    vec3 toEye = normalize(eyePosition - worldPosition);
    vec4 diffuse = texture(diffuseMap, texCoord);
    vec3 lit = diffuse.rgb * (ambient.rgb + min(SceneLightsDiffuse(worldPosition, normal), vec3(2.0)));
    float fresnel = FresnelParams.y + (1.0 - FresnelParams.y) * pow(1.0 - max(dot(normal, toEye), 0.0), FresnelParams.x);
    vec3 mirrored = texture(environmentMap, reflect(-toEye, normal)).rgb * EnvironmentFactor;
    vec3 glint = min(SceneLightsDiffuse(worldPosition, normal), vec3(1.0)) * SpecParams.x * pow(max(dot(normal, toEye), 0.0), SpecParams.y);
    fragColour = vec4(mix(lit, mirrored, clamp(fresnel * FresnelParams.z, 0.0, 1.0)) + glint, diffuse.a);
}
