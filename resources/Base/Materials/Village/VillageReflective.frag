#version 330

// Reflective village surfaces: the diffuse texture in the scene's light with
// the summer sky mirrored in it, more at grazing angles (Fresnel):
// fresnelParams = (power, least reflection, reflection factor).
// environmentFactor scales the mirrored sky, specularFactor adds the sun's
// glint, bumpFactor ripples the surface as hammered metal and old panes do.
// GLASS lets what lies behind show where the glass reflects little.

#include "SceneLights.glsl"

uniform sampler2D diffuseMap;
uniform vec4 ambient;
uniform vec3 fresnelParams;
uniform float environmentFactor;
uniform float specularFactor;
uniform float bumpFactor;

in vec2 texCoord;
in vec3 worldPosition;
in vec3 worldNormal;
in vec3 toEye;

out vec4 fragColour;

// The summer sky by direction (z up): a bright haze at the horizon, deeper
// blue above, the green of the village below.
vec3 SummerSky(vec3 direction)
{
    vec3 ground = vec3(0.32, 0.42, 0.25);
    vec3 haze = vec3(0.82, 0.88, 0.95);
    vec3 zenith = vec3(0.3, 0.5, 0.9);
    return direction.z < 0.0 ? mix(haze, ground, min(-direction.z * 3.0, 1.0)) : mix(haze, zenith, sqrt(direction.z));
}

void main()
{
    vec4 diffuse = texture(diffuseMap, texCoord);
    vec3 normal = length(worldNormal) > 0.0 ? normalize(worldNormal) : vec3(0.0, 0.0, 1.0);
    vec3 ripple = vec3(sin(worldPosition.y * 0.07 + worldPosition.z * 0.03), sin(worldPosition.x * 0.05),
                       sin(worldPosition.z * 0.06 + worldPosition.x * 0.02));
    normal = normalize(normal + ripple * bumpFactor * 0.02);
    vec3 eye = length(toEye) > 0.0 ? normalize(toEye) : normal;
    float facing = clamp(dot(normal, eye), 0.0, 1.0);
    float fresnel = fresnelParams.y + fresnelParams.z * pow(1.0 - facing, max(fresnelParams.x, 0.01));
    float reflection = clamp(fresnel * environmentFactor, 0.0, 1.0);
    vec3 mirrored = reflect(-eye, normal);
    vec3 lit = diffuse.rgb * (ambient.rgb + SceneLightsDiffuse(worldPosition, normal));
    vec3 colour = mix(lit, SummerSky(mirrored), reflection);
    colour += vec3(1.0, 0.95, 0.8) * specularFactor * pow(max(dot(mirrored, normalize(vec3(-0.15, 0.6, 0.8))), 0.0), 32.0);
#ifdef GLASS
    fragColour = vec4(colour, clamp(diffuse.a * 0.4 + reflection, 0.0, 1.0));
#else
    fragColour = vec4(colour, diffuse.a);
#endif
}
