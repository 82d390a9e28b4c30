#version 330 core
// A wide line: each vertex of a point moves sideways in screen space by half
// line_width pixels, across the segment before the point (corner.x 0) or
// after it (corner.x 1); the sign of its directions gives the side.
in vec4 vertex;
in vec3 normal;
in vec3 binormal;
in vec2 uv0;
in vec2 uv1;
in vec4 colour;

uniform mat4 worldViewProj;
uniform vec4 viewportSize;
uniform float line_width;

out vec4 lineColour;
out vec2 lineCoordinate;

void main()
{
    vec4 clip = worldViewProj * vertex;
    vec3 direction = uv0.x < 0.5 ? normal : binormal;
    vec4 ahead = worldViewProj * vec4(vertex.xyz + direction, 1.0);
    vec2 across = vec2(0.0);
    if (clip.w > 0.0 && ahead.w > 0.0)
    {
        vec2 along = (ahead.xy / ahead.w - clip.xy / clip.w) * viewportSize.xy;
        float span = length(along);
        if (span > 1e-6)
            across = vec2(-along.y, along.x) / span;
    }
    // Pixels to normalised device units: two units span the viewport.
    clip.xy += across * line_width * viewportSize.zw * clip.w;
    gl_Position = clip;
    lineColour = colour;
    lineCoordinate = uv1;
}
