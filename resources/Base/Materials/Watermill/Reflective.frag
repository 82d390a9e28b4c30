#version 330

// Lantern metal and glass: the diffuse texture under the scene's lights with
// a reflection of the evening around it, stronger at grazing angles
// (Fresnel): fresnelParams = (power, least reflection, reflection factor).
// environmentFactor scales the reflection, specularFactor adds the glint of
// the sky straight above, bumpFactor ripples the surface (as old window panes
// do). GLASS makes the surface see-through where it reflects little.

#include "SceneLights.glsl"

uniform sampler2D diffuseMap;
uniform vec4 ambient;
uniform vec3 fresnelParams = vec3(2.0, 0.1, 0.6);
uniform float environmentFactor;
uniform float specularFactor;
uniform float bumpFactor;

in vec2 texCoord;
in vec3 worldPosition;
in vec3 worldNormal;
in vec3 toEye;

out vec4 fragColour;

// The evening around the lane, looked up by direction (z up): snow below,
// a dark blue sky deepening upwards.
vec3 Surroundings(vec3 direction)
{
    float up = direction.z;
    vec3 snow = vec3(0.55, 0.58, 0.66);
    vec3 horizon = vec3(0.32, 0.36, 0.55);
    vec3 zenith = vec3(0.04, 0.06, 0.16);
    return up < 0.0 ? mix(horizon, snow, min(-up * 4.0, 1.0)) : mix(horizon, zenith, sqrt(up));
}

void main()
{
    vec4 diffuse = texture(diffuseMap, texCoord);
    vec3 normal = length(worldNormal) > 0.0 ? normalize(worldNormal) : vec3(0.0, 0.0, 1.0);
    vec3 ripple = vec3(sin(worldPosition.y * 0.05 + worldPosition.z * 0.02), sin(worldPosition.x * 0.04),
                       sin(worldPosition.z * 0.05 + worldPosition.x * 0.03));
    normal = normalize(normal + ripple * bumpFactor * 0.15);
    vec3 eye = length(toEye) > 0.0 ? normalize(toEye) : normal;
    float facing = clamp(dot(normal, eye), 0.0, 1.0);
    float reflection = clamp(fresnelParams.y + fresnelParams.z * pow(1.0 - facing, max(fresnelParams.x, 0.01)), 0.0, 1.0);
    reflection = clamp(reflection * environmentFactor, 0.0, 1.0);
    vec3 lit = diffuse.rgb * (ambient.rgb + SceneLightsDiffuse(worldPosition, normal));
    vec3 mirrored = reflect(-eye, normal);
    vec3 colour = mix(lit, Surroundings(mirrored), reflection);
    colour += vec3(specularFactor * pow(max(mirrored.z, 0.0), 24.0));
#ifdef GLASS
    fragColour = vec4(colour, clamp(diffuse.a * 0.35 + reflection, 0.0, 1.0));
#else
    fragColour = vec4(colour, diffuse.a);
#endif
}
