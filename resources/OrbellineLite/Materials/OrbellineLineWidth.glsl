// The clip position of a wide line's vertex: moved sideways in screen space
// by half lineWidth pixels, across the segment before its point (corner.x 0)
// or after it (corner.x 1); the sign of its directions gives the side.
vec4 WidenLine(mat4 worldViewProj, vec4 viewportSize, vec4 vertex, vec3 incoming, vec3 outgoing, vec2 corner,
               float lineWidth)
{
    vec4 clip = worldViewProj * vertex;
    vec3 direction = corner.x < 0.5 ? incoming : outgoing;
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
    clip.xy += across * lineWidth * viewportSize.zw * clip.w;
    return clip;
}
