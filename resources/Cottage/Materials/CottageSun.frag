#version 330

// The sun's billboard: its picture added to the sky, weakened by the tuned
// opacity (1 unless the scene sets it).
uniform sampler2D diffuseMap;
uniform float opacity;

in vec2 texCoord;

out vec4 fragColour;

void main()
{
    vec4 texel = texture(diffuseMap, texCoord);
    texel.a *= opacity;
    fragColour = texel;
}
