#version 330

// The baked light of the light map with each light's glint over it.

#include "SceneLights.glsl"

uniform sampler2D diffuseMap;
uniform sampler2D lightMap;
uniform vec3 eyePosition;
uniform vec4 specular;
uniform float shininess;
uniform vec4 lightSpecularColours[8];

in vec2 texCoord;
in vec2 lightCoord;
in vec3 worldPosition;
in vec3 worldNormal;

out vec4 fragColour;

void main()
{
    vec4 diffuse = texture(diffuseMap, texCoord);
    vec3 normal = length(worldNormal) > 0.0 ? normalize(worldNormal) : vec3(0.0, 0.0, 1.0);
    vec3 toEye = normalize(eyePosition - worldPosition);
    vec3 glint = vec3(0.0);
    int count = min(int(lightCount), 8);
    for (int i = 0; i < count; ++i)
    {
        vec3 toLight = lightPositions[i].xyz - worldPosition * lightPositions[i].w;
        vec3 halfway = normalize(normalize(toLight) + toEye);
        float strength = pow(max(dot(normal, halfway), 0.0), max(shininess, 1.0));
        glint += lightSpecularColours[i].rgb * strength * LightReach(i, toLight);
    }
    vec3 colour = diffuse.rgb * texture(lightMap, lightCoord).rgb + glint * specular.rgb;
    fragColour = vec4(colour, diffuse.a);
}
