#version 330

// The valley in the morning sun: colour (times the "Diffuse" picture with
// TEXTURED, and a second picture and a light map with LIGHTMAP) lit by the
// low sun in the east and the sky's light from above; its alpha is the
// colour's times the picture's.

uniform vec4 colour;
uniform float ambient;
#ifdef TEXTURED
uniform sampler2D diffuseMap;
#endif
#ifdef LIGHTMAP
uniform sampler2D detailMap;
uniform sampler2D lightMap;
#endif

in vec2 texCoord;
in vec2 lightCoord;
in vec3 worldNormal;
in vec3 worldPosition;

out vec4 fragColour;

void main()
{
    vec3 n = length(worldNormal) > 0.0 ? normalize(worldNormal) : vec3(0.0, 0.0, 1.0);
    vec3 sun = normalize(vec3(0.55, 0.6, 0.58));
    float light = ambient + (1.0 - ambient) * max(abs(dot(n, sun)), 0.0) * 0.9 + 0.1 * max(n.z, 0.0);
    vec4 surface = colour;
#ifdef TEXTURED
    surface *= texture(diffuseMap, texCoord);
#endif
#ifdef LIGHTMAP
    surface.rgb *= 0.75 + 0.5 * texture(detailMap, texCoord * 7.0).rgb;
    light *= texture(lightMap, lightCoord).r * 1.2;
#endif
    fragColour = vec4(surface.rgb * light * vec3(1.0, 0.97, 0.9), surface.a);
}
