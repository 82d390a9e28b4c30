#version 330

// A winter afternoon: colour (times the "Diffuse" picture with TEXTURED) lit
// by a low sun in the south-west and a cold sky above; SKY instead blends the
// horizon into the zenith by the normal's height (world z up).

uniform vec4 colour;
uniform vec4 zenith;
#ifdef TEXTURED
uniform sampler2D diffuseMap;
#endif

in vec2 texCoord;
in vec3 worldNormal;

out vec4 fragColour;

void main()
{
    vec3 n = length(worldNormal) > 0.0 ? normalize(worldNormal) : vec3(0.0, 0.0, 1.0);
#ifdef SKY
    fragColour = vec4(mix(colour.rgb, zenith.rgb, sqrt(clamp(n.z, 0.0, 1.0))), 1.0);
#else
    vec3 sun = normalize(vec3(-0.4, 0.7, 0.45));
    float light = 0.5 + 0.45 * abs(dot(n, sun)) + 0.15 * max(n.z, 0.0);
    vec4 surface = colour;
#ifdef TEXTURED
    surface *= texture(diffuseMap, texCoord);
#endif
    fragColour = vec4(surface.rgb * light * vec3(0.97, 0.98, 1.0), surface.a);
#endif
}
