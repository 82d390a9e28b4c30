#version 330

uniform sampler2D flameMap;
uniform int bands;
uniform vec4 colour;

in vec2 flameCoord;
in float height;

out vec4 fragColour;

void main()
{
    // The lens's rings: light and darker bands from the top down.
    float ring = mod(floor(height * float(bands) * 2.0), 2.0);
    float flame = texture(flameMap, flameCoord).r;
    fragColour = vec4(colour.rgb * mix(0.75, 1.0, ring) * mix(0.85, 1.0, flame), 1.0);
}
