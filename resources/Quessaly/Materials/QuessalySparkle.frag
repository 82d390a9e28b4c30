#version 330

// Snow that glitters: the picture under the lamps, with a few bright specks
// that flash as the eye moves.
#include "SceneLights.glsl"

uniform sampler2D diffuseMap;
uniform vec3 eyePosition;
uniform vec4 ambient;

in vec3 worldNormal;
in vec3 worldPosition;
in vec2 texCoord;

out vec4 fragColour;

float Hash(vec3 p)
{
    return fract(sin(dot(floor(p * 6.0), vec3(12.9898, 78.233, 37.719))) * 43758.5453);
}

void main()
{
    vec4 diffuse = texture(diffuseMap, texCoord);
    vec3 light = ambient.rgb + min(SceneLightsDiffuse(worldPosition, normalize(worldNormal)), vec3(1.5));
    float speck = step(0.985, Hash(worldPosition + floor(eyePosition * 0.5)));
    fragColour = vec4(diffuse.rgb * light + vec3(speck * 0.8), 1.0);
}
