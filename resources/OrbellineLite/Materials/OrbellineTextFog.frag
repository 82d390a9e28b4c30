#version 330 core
// The glyph picture in the text's colour, blended into the fog.
in vec4 textColour;
in vec2 glyphCoordinate;
in float fogAmount;

uniform sampler2D glyphs;
uniform vec4 fogColour;

out vec4 fragColour;

void main()
{
    vec4 glyph = texture(glyphs, glyphCoordinate) * textColour;
    fragColour = vec4(mix(glyph.rgb, fogColour.rgb, fogAmount), glyph.a);
}
