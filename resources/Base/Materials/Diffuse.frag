#version 330

uniform sampler2D diffuseMap;
// Fades the texture (a mark showing and going); 1 unless a material sets it.
uniform float alphaFactor = 1.0;
// A billboard's own fade (its sun or halo brightness); 1 unless set.
uniform float alpha = 1.0;

in vec2 texCoord;

out vec4 fragColour;

void main()
{
    fragColour = texture(diffuseMap, texCoord);
    fragColour.a *= alphaFactor * alpha;
}
