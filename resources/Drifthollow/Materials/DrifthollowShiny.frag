#version 330

// Windows, silver, gold and paint: the lit diffuse texture under its light
// map, with the surroundings mirrored by the texture's alpha times
// environmentFactor and a highlight toward the moon times specularFactor.
#include "SceneLights.glsl"

uniform sampler2D diffuseMap;
uniform sampler2D lightMap;
uniform sampler2D environmentMap;
uniform vec4 ambient;
uniform float environmentFactor;
uniform float specularFactor;

in vec2 texCoord;
in vec4 clipPosition;
in vec3 worldPosition;
in vec3 toEye;
in vec3 worldNormal;

out vec4 fragColour;

void main()
{
    vec4 diffuse = texture(diffuseMap, texCoord);
    vec3 n = normalize(worldNormal);
    vec3 eye = normalize(toEye);
    vec3 colour = diffuse.rgb * (ambient.rgb + SceneLightsDiffuse(worldPosition, n)) * texture(lightMap, texCoord).rgb;
    vec3 r = reflect(-eye, n);
    vec3 surroundings = texture(environmentMap, r.xz * 0.5 + 0.5).rgb;
    colour = mix(colour, surroundings, clamp(diffuse.a * environmentFactor, 0.0, 1.0));
    float highlight = pow(max(dot(r, normalize(vec3(-0.4, -0.6, 0.7))), 0.0), 24.0);
    fragColour = vec4(colour + vec3(highlight * specularFactor), 1.0);
}
