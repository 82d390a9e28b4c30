#version 330

// Diffuse colour with the opacity of a separate alpha map (its grey level in
// the red channel); with LIGHTMAP, lit by a baked light map on the second
// texture set.

uniform sampler2D diffuseMap;
uniform sampler2D alphaMap;

#ifdef LIGHTMAP
uniform sampler2D lightMap;
in vec2 diffuseCoord;
in vec2 lightmapCoord;
#else
in vec2 texCoord;
#endif

out vec4 fragColour;

void main()
{
#ifdef LIGHTMAP
    vec2 coord = diffuseCoord;
    vec3 light = texture(lightMap, lightmapCoord).rgb;
#else
    vec2 coord = texCoord;
    vec3 light = vec3(1.0);
#endif
    fragColour = vec4(texture(diffuseMap, coord).rgb * light, texture(alphaMap, coord).r);
}
