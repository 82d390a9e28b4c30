#version 330

// Twice the projected grey, blended onto what is drawn (destination times
// source, twice): 0.5 keeps the surface, less darkens it. Outside a picture
// and behind its camera nothing changes.

uniform sampler2D directMap;
uniform sampler2D ambientMap;
uniform float shadowCount;

in vec4 directCoord;
in vec4 ambientCoord;

out vec4 fragColour;

float Shade(sampler2D picture, vec4 clip)
{
    if (clip.w <= 0.0)
        return 0.5;
    vec2 ndc = clip.xy / clip.w;
    // Render textures are addressed from their top row.
    vec2 coord = vec2(ndc.x * 0.5 + 0.5, 0.5 - ndc.y * 0.5);
    if (any(lessThan(coord, vec2(0.0))) || any(greaterThan(coord, vec2(1.0))))
        return 0.5;
    return texture(picture, coord).r;
}

void main()
{
    float shade = Shade(directMap, directCoord);
    if (shadowCount > 1.5)
        shade = shade * Shade(ambientMap, ambientCoord) * 2.0;
    fragColour = vec4(vec3(shade), 1.0);
}
