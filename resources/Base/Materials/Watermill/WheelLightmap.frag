#version 330

// The mill wheel's diffuse texture under its baked light; with
// BLEND_NEXT_LIGHTMAP the light runs from the current flipbook frame toward
// the next by TextureAnimFactor.

uniform sampler2D diffuseMap;
uniform sampler2D lightMap;
#ifdef BLEND_NEXT_LIGHTMAP
uniform sampler2D nextLightMap;
uniform float TextureAnimFactor;
#endif

in vec2 diffuseCoord;
in vec2 lightmapCoord;

out vec4 fragColour;

void main()
{
    vec4 diffuse = texture(diffuseMap, diffuseCoord);
    vec3 light = texture(lightMap, lightmapCoord).rgb;
#ifdef BLEND_NEXT_LIGHTMAP
    light = mix(light, texture(nextLightMap, lightmapCoord).rgb, TextureAnimFactor);
#endif
    fragColour = vec4(diffuse.rgb * light, diffuse.a);
}
