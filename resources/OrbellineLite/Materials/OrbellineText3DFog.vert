#version 330 core
// A path text's glyph, fading into the fog with its distance from the eye
// (linear fog: fogParams y start, z end, w 1 / (end - start)).
in vec4 vertex;
in vec4 colour;
in vec2 uv0;

uniform mat4 worldViewProj;
uniform mat4 worldView;
uniform vec4 fogParams;
uniform vec4 text_parameters[100];
uniform vec4 v4ShadeColor;

out vec4 textColour;
out vec2 glyphCoordinate;
out float fogAmount;

void main()
{
    int slot = clamp(int(vertex.w + 0.5), 0, 99);
    vec4 world = vec4(vertex.xyz, 1.0);
    gl_Position = worldViewProj * world;
    float distance = length((worldView * world).xyz);
    fogAmount = fogParams.w > 0.0 ? clamp((distance - fogParams.y) * fogParams.w, 0.0, 1.0) : 0.0;
    vec3 shaded = mix(colour.rgb, v4ShadeColor.rgb, v4ShadeColor.a);
    textColour = vec4(shaded, colour.a * text_parameters[slot].x);
    glyphCoordinate = uv0;
}
