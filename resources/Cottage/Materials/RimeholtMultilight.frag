#version 330

// A surface under two light maps: the snow's (LightmapFactor 1) and the clear sky's (0).
uniform sampler2D diffuseMap;
uniform sampler2D lightMap;
uniform sampler2D lightMap2;
uniform vec4 LightmapFactor;

in vec2 diffuseCoord;
in vec2 lightmapCoord;

out vec4 fragColour;

void main()
{
    vec4 diffuse = texture(diffuseMap, diffuseCoord);
    vec3 light = mix(texture(lightMap2, lightmapCoord).rgb, texture(lightMap, lightmapCoord).rgb, LightmapFactor.x);
    fragColour = vec4(diffuse.rgb * light, diffuse.a);
}
