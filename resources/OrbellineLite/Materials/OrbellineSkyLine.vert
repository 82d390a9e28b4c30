#version 330

uniform mat4 worldViewProj;
uniform vec4 viewportSize;
uniform float line_width;
uniform vec4 color;
uniform float alpha;

in vec4 vertex;
// The segment's direction, negated on the far side of the line.
in vec3 normal;

out vec4 lineColour;

void main()
{
    vec4 here = worldViewProj * vertex;
    // A point a little along the segment gives its direction on the screen.
    vec4 ahead = worldViewProj * vec4(vertex.xyz + normal * 1.0e6, 1.0);
    vec2 from = here.xy / here.w * viewportSize.xy;
    vec2 to = ahead.xy / ahead.w * viewportSize.xy;
    vec2 along = to - from;
    vec2 across = length(along) > 0.0 ? normalize(vec2(-along.y, along.x)) : vec2(0.0);
    here.xy += across * line_width / viewportSize.xy * here.w;
    gl_Position = here;
    lineColour = vec4(color.rgb, color.a * alpha);
}
