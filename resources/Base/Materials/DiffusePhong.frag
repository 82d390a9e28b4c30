#version 330

// Per-pixel diffuse light of the object's lights over the ambient light, and
// each light's glint (the pass's specular colour and shininess). DIFFUSE_X2
// doubles the diffuse light.

#include "SceneLights.glsl"

uniform sampler2D diffuseMap;
uniform vec3 eyePosition;
uniform vec4 ambient;
uniform vec4 specular;
uniform float shininess;
uniform vec4 lightSpecularColours[8];

in vec2 texCoord;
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
    vec3 light = ambient.rgb + SceneLightsDiffuse(worldPosition, normal);
#ifdef DIFFUSE_X2
    light *= 2.0;
#endif
    vec3 colour = diffuse.rgb * light + glint * specular.rgb;
    fragColour = vec4(colour, diffuse.a);
}
