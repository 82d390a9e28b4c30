#version 330 core
// The outline around the glyphs in the shadow colour.
in vec4 textColour;
in vec2 glyphCoordinate;

uniform sampler2D outline;
uniform vec4 shadowColor;

out vec4 fragColour;

void main()
{
    fragColour = vec4(shadowColor.rgb, shadowColor.a * texture(outline, glyphCoordinate).a * textColour.a);
}
