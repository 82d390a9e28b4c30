#version 330

// The smoke's picture, lit by the light map (LIGHTMAP), its alpha times opacity.

uniform sampler2D diffuseMap;
uniform sampler2D lightMap;
uniform float opacity;

in vec2 smokeCoord;
in vec2 lightCoord;

out vec4 fragColour;

void main()
{
    vec4 smoke = texture(diffuseMap, smokeCoord);
#ifdef LIGHTMAP
    smoke.rgb *= texture(lightMap, lightCoord).rgb;
#endif
    fragColour = vec4(smoke.rgb, smoke.a * opacity);
}
