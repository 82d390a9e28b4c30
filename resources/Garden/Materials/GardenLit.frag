#version 330

#include "SceneLights.glsl"

#ifndef ENABLE_AMBIENT
#define ENABLE_AMBIENT 0
#endif

uniform sampler2D diffuseMap;
uniform vec4 ambient;
uniform float ambientFactor;
uniform float diffuseFactor;

in vec2 texCoord;
in vec3 worldPosition;
in vec3 worldNormal;

out vec4 fragColour;

void main()
{
    vec4 texel = texture(diffuseMap, texCoord);
    vec3 light = SceneLightsDiffuse(worldPosition, normalize(worldNormal)) * diffuseFactor;
#if ENABLE_AMBIENT
    light += ambient.rgb * ambientFactor;
#endif
    fragColour = vec4(texel.rgb * light, texel.a);
}
