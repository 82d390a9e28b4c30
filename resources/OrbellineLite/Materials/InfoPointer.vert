#version 330

// The band is a line of lineWidth pixels: each quad's centre line runs along
// x at y 0 (the near quad at z 0, the far one at z 1), and its vertices at
// y -0.5 and 0.5 are pushed apart on the screen, across the projected line.

uniform mat4 worldViewProj;
uniform vec4 viewportSize;
uniform float lineWidth;

in vec4 vertex;
in vec4 colour;
in vec2 uv0;

out vec4 bandColour;
out vec2 texCoord;

float InFront(vec4 point)
{
    return point.z + point.w;
}

// The point of the segment from point to other that lies on the near plane
// when point lies behind it, point itself otherwise.
vec4 OnNearSide(vec4 point, vec4 other)
{
    float distance = InFront(point);
    if (distance >= 0.0)
        return point;
    return mix(point, other, distance / (distance - InFront(other)));
}

void main()
{
    vec4 start = worldViewProj * vec4(0.0, 0.0, vertex.z, 1.0);
    vec4 end = worldViewProj * vec4(1.0, 0.0, vertex.z, 1.0);
    vec4 centre = worldViewProj * vec4(vertex.x, 0.0, vertex.z, 1.0);
    bandColour = colour;
    texCoord = uv0;
    if (InFront(start) < 0.0 && InFront(end) < 0.0)
    {
        gl_Position = centre;
        return;
    }

    // The across direction comes from the visible part of the line only, so
    // that an end behind the camera does not turn it round.
    vec4 visibleStart = OnNearSide(start, end);
    vec4 visibleEnd = OnNearSide(end, start);
    vec2 along = (visibleEnd.xy / visibleEnd.w - visibleStart.xy / visibleStart.w) * viewportSize.xy;
    vec2 across = dot(along, along) > 1e-12 ? normalize(vec2(-along.y, along.x)) : vec2(0.0, 1.0);
    vec2 offset = across * (vertex.y * lineWidth) * 2.0 * viewportSize.zw;

    // The same screen offset scaled by w at both ends keeps the edges parallel
    // to the centre line wherever the clipper cuts them.
    gl_Position = centre + vec4(offset * centre.w, 0.0, 0.0);
}
