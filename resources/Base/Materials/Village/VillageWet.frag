#version 330

// Wet stone: the lit, bumped diffuse picture under a mirror of the
// environment picture (a panorama: u around the up axis, v from the zenith
// down), the stronger the flatter the eye looks along the surface.

#include "SceneLights.glsl"

uniform sampler2D diffuseMap;
uniform sampler2D bumpMap;
uniform sampler2D environmentMap;
// Power, least reflection, reflection factor.
uniform vec3 fresnelParams;
uniform vec4 ambient;

in vec2 diffuseCoord;
in vec3 worldPosition;
in vec3 worldTangent;
in vec3 worldBinormal;
in vec3 worldNormal;
in vec3 toEye;

out vec4 fragColour;

const float kPi = 3.14159265;

vec2 PanoramaCoord(vec3 direction)
{
#if INVERT_CUBEMAP_AXES
    direction = direction.xzy;
#endif
    return vec2(atan(direction.z, direction.x) / (2.0 * kPi) + 0.5, acos(clamp(direction.y, -1.0, 1.0)) / kPi);
}

void main()
{
    vec4 diffuse = texture(diffuseMap, diffuseCoord);
    vec3 bump = normalize(texture(bumpMap, diffuseCoord).rgb * 2.0 - 1.0);
    mat3 surfaceFrame = mat3(normalize(worldTangent), normalize(worldBinormal), normalize(worldNormal));
    vec3 surfaceNormal = normalize(surfaceFrame * bump);
    vec3 colour = diffuse.rgb * (ambient.rgb + SceneLightsDiffuse(worldPosition, surfaceNormal));

    vec3 eye = normalize(toEye);
    vec3 mirrored = reflect(-eye, surfaceNormal);
    float facing = clamp(dot(eye, surfaceNormal), 0.0, 1.0);
    float fresnel = fresnelParams.y + (1.0 - fresnelParams.y) * pow(1.0 - facing, max(fresnelParams.x, 0.0));
    float reflection = clamp(fresnel * fresnelParams.z, 0.0, 1.0);
    colour = mix(colour, texture(environmentMap, PanoramaCoord(mirrored)).rgb, reflection);
    fragColour = vec4(colour, diffuse.a);
}
