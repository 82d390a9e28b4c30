#pragma once

#include <cstdint>

namespace Orbelline3D
{
// A vertex of a wide line strip (stream 0, 48 bytes). Four share each point
// of a polyline; the line material's vertex program pushes each one sideways
// in screen space by "line_width" from its directions and corner.
struct LineVertex
{
    float position[3];
    // From the previous point to this one, signed by the side of the line.
    float incoming[3];
    // From this point to the next one of the run, signed the same way.
    float outgoing[3];
    // (0, *) before the point, (1, *) after it; (*, 0) and (*, 1) the two sides.
    float corner[2];
    // Red in the lowest byte, alpha in the highest.
    uint32_t colour;
};
static_assert(sizeof(LineVertex) == 48, "the line vertex is 48 bytes");

// A vertex of a plain line list (stream 0, 16 bytes).
struct PlainLineVertex
{
    float position[3];
    uint32_t colour;
};
static_assert(sizeof(PlainLineVertex) == 16, "the plain line vertex is 16 bytes");
}
