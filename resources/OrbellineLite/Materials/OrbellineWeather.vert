#version 330 core
// A weather icon's corner: xy in icon pixels from its top left, z its slot.
// text_parameters holds {x, y (pixels from the top left), scale, alpha} per
// slot; shadeColor tints the icons with the globe's lighting (alpha: how much).
in vec4 vertex;
in vec4 colour;
in vec2 uv0;

uniform vec4 viewportSize;
uniform vec4 text_parameters[100];
uniform vec4 shadeColor;

out vec4 textColour;
out vec2 glyphCoordinate;

void main()
{
    int slot = clamp(int(vertex.z + 0.5), 0, 99);
    vec4 icon = text_parameters[slot];
    vec2 pixel = icon.xy + vertex.xy * icon.z;
    gl_Position = vec4(pixel.x * 2.0 * viewportSize.z - 1.0, 1.0 - pixel.y * 2.0 * viewportSize.w, 0.0, 1.0);
    vec3 tinted = mix(colour.rgb, colour.rgb * shadeColor.rgb, shadeColor.a);
    textColour = vec4(tinted, colour.a * icon.w);
    glyphCoordinate = uv0;
}
