#version 330 core
// A path text's glyph: the text's slot rides in position w; its alpha for
// this frame is entry x of text_parameters, zero while the text is hidden.
in vec4 vertex;
in vec4 colour;
in vec2 uv0;

uniform mat4 worldViewProj;
uniform vec4 text_parameters[100];
uniform vec4 v4ShadeColor;

out vec4 textColour;
out vec2 glyphCoordinate;

void main()
{
    int slot = clamp(int(vertex.w + 0.5), 0, 99);
    gl_Position = worldViewProj * vec4(vertex.xyz, 1.0);
    vec3 shaded = mix(colour.rgb, v4ShadeColor.rgb, v4ShadeColor.a);
    textColour = vec4(shaded, colour.a * text_parameters[slot].x);
    glyphCoordinate = uv0;
}
