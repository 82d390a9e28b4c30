#version 330 core
// The glyph picture in the text's colour.
in vec4 textColour;
in vec2 glyphCoordinate;

uniform sampler2D glyphs;

out vec4 fragColour;

void main()
{
    fragColour = texture(glyphs, glyphCoordinate) * textColour;
}
