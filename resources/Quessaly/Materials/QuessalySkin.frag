#version 330

// A pedestrian's clothes: the material's ambient (the moonlit night, tuned
// by "Units.Ambient.*") plus the lamps around, never brighter than
// MaxLightStrength.
#include "SceneLights.glsl"

uniform sampler2D diffuseMap;
uniform vec4 ambient;
uniform float MaxLightStrength;

in vec3 worldNormal;
in vec3 worldPosition;
in vec2 texCoord;

out vec4 fragColour;

void main()
{
    vec4 diffuse = texture(diffuseMap, texCoord);
    vec3 light = ambient.rgb + min(SceneLightsDiffuse(worldPosition, normalize(worldNormal)), vec3(MaxLightStrength));
    fragColour = vec4(diffuse.rgb * light, diffuse.a);
}
