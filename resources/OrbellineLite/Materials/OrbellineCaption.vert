#version 330 core
// A screen caption's glyph: position xy in font units around the caption's
// anchor, z its slot. text_parameters holds {x, y (pixels from the top
// left), scale (pixels per font unit), alpha}; light darkens the night side
// towards shadeColor, four slots to an entry.
in vec4 vertex;
in vec4 colour;
in vec2 uv0;

uniform vec4 viewportSize;
uniform vec4 text_parameters[100];
uniform vec4 light[25];
uniform vec4 shadeColor;

out vec4 textColour;
out vec2 glyphCoordinate;

void main()
{
    int slot = clamp(int(vertex.z + 0.5), 0, 99);
    vec4 caption = text_parameters[slot];
    vec2 pixel = caption.xy + vertex.xy * caption.z;
    gl_Position = vec4(pixel.x * 2.0 * viewportSize.z - 1.0, 1.0 - pixel.y * 2.0 * viewportSize.w, 0.0, 1.0);
    float lit = light[slot / 4][slot % 4];
    vec3 shaded = mix(colour.rgb, shadeColor.rgb, (1.0 - lit) * shadeColor.a);
    textColour = vec4(shaded, colour.a * caption.w);
    glyphCoordinate = uv0;
}
