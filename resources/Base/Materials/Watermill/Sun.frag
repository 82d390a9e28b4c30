#version 330

// The sun's glow on a card: the picture ("Diffuse") tinted by colour. With
// USE_OPACITY the scene's "opacity" sets how strongly it shines (the card
// adds its light by alpha).

uniform sampler2D diffuseMap;
uniform vec4 colour;
uniform float opacity;

in vec2 uv;

out vec4 fragColour;

void main()
{
    vec4 glow = texture(diffuseMap, uv) * colour;
#ifdef USE_OPACITY
    glow.a *= opacity;
#endif
    fragColour = glow;
}
