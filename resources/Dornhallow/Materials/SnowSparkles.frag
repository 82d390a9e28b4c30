#version 330

// Glittering snow: the snow's texture and light map lit by the scene's
// lights, and sharp glints where the tiled bump map tilts a grain of snow
// so that a light reflects into the eye. The glints are strongest near the
// eye and fade with distance (specularPower: near, far exponents) and where
// the light map is dark (specLightDamping). The environment's alpha marks
// where the snow may glitter.

#include "SceneLights.glsl"

uniform sampler2D diffuseMap;
uniform sampler2D lightMap;
uniform sampler2D bumpMap;
uniform sampler2D environmentMap;
uniform vec4 ambient;
uniform vec3 eyeWorldPosition;
uniform float specularLevel = 1.5;
uniform vec2 specularPower = vec2(60.0, 200.0);
uniform float specLightDamping = 0.5;
uniform float bumpTile = 8.0;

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
    vec3 lightmap = texture(lightMap, lightmapCoord).rgb;
    vec3 normal = length(worldNormal) > 0.0 ? normalize(worldNormal) : vec3(0.0, 0.0, 1.0);
    // Without tangents the grains tilt in the surface's own x and y.
    vec3 tangent = length(worldTangent) > 0.0 ? normalize(worldTangent) : normalize(cross(vec3(0.0, 1.0, 0.0), normal) + vec3(1e-4, 0.0, 0.0));
    vec3 binormal = length(worldBinormal) > 0.0 ? normalize(worldBinormal) : cross(normal, tangent);
    vec3 grain = texture(bumpMap, diffuseCoord * bumpTile).xyz * 2.0 - 1.0;
    vec3 tilted = normalize(normal * max(grain.z, 0.2) + (tangent * grain.x + binormal * grain.y) * 1.5);

    vec3 toEye = eyeWorldPosition - worldPosition;
    float distance = length(toEye);
    vec3 eye = toEye / max(distance, 1e-4);
    float power = mix(specularPower.x, specularPower.y, clamp(distance / 3000.0, 0.0, 1.0));

    vec3 light = ambient.rgb * lightmap + SceneLightsDiffuse(worldPosition, normal);
    vec3 glints = vec3(0.0);
    int count = min(int(lightCount), 8);
    for (int i = 0; i < count; ++i)
    {
        vec3 toLight = lightPositions[i].xyz - worldPosition * lightPositions[i].w;
        vec3 halfway = normalize(normalize(toLight) + eye);
        glints += lightDiffuseColours[i].rgb * pow(max(dot(tilted, halfway), 0.0), power) * LightReach(i, toLight);
    }
    float damping = mix(1.0, dot(lightmap, vec3(0.333)), clamp(specLightDamping, 0.0, 1.0));
    float allowed = texture(environmentMap, diffuseCoord).a;
    fragColour = vec4(diffuse.rgb * light + glints * specularLevel * damping * allowed, diffuse.a);
}
