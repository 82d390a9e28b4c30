#version 330

// The soft light around the moon, faded by its opacity.
uniform sampler2D diffuseMap;
uniform float opacity;

in vec3 worldNormal;
in vec3 worldPosition;
in vec2 texCoord;

out vec4 fragColour;

void main()
{
    vec4 glow = texture(diffuseMap, texCoord);
#ifdef USE_OPACITY
    glow.a *= opacity;
#endif
    fragColour = glow;
}
