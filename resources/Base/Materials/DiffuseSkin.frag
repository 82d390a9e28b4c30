#version 330

// The diffuse texture under the scene's ambient light and the object's
// lights. USE_LIGHT_MASK tints it by the units' colour picture where the unit
// stands (DiffuseSkin.vert); DIFFUSE_X2 doubles the light.

#include "SceneLights.glsl"

uniform sampler2D diffuseMap;
uniform sampler2D lightMask;
uniform vec4 ambient;
// Scale the ambient light and the lights (a figure fading in or out); 1 unless a material sets them.
uniform float ambientFactor = 1.0;
uniform float diffuseFactor = 1.0;

in vec2 texCoord;
in vec3 worldPosition;
in vec3 worldNormal;
#ifdef USE_LIGHT_MASK
in vec2 lightMaskCoord;
#endif

out vec4 fragColour;

void main()
{
    vec4 diffuse = texture(diffuseMap, texCoord);
#ifdef USE_LIGHT_MASK
    diffuse.rgb *= texture(lightMask, lightMaskCoord).rgb;
#endif
    vec3 normal = length(worldNormal) > 0.0 ? normalize(worldNormal) : vec3(0.0, 0.0, 1.0);
    vec3 light = ambient.rgb * ambientFactor + SceneLightsDiffuse(worldPosition, normal) * diffuseFactor;
#ifdef DIFFUSE_X2
    light *= 2.0;
#endif
    fragColour = vec4(diffuse.rgb * light, diffuse.a);
}
