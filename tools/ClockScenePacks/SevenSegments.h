#pragma once

#include <array>
#include <cstdint>

// The seven segments of a display digit in a box of width 1 and height 2
// around its centre (x right, y up): a top, b top right, c bottom right,
// d bottom, e bottom left, f top left, g middle. The digit strips and the
// tube bodies draw their digits from them.
namespace SevenSegments
{
using Point = std::array<float, 2>;
struct Segment
{
    Point from;
    Point to;
};

constexpr float kHalfWidth = 0.4f;
constexpr float kHalfHeight = 0.9f;

inline const std::array<Segment, 7>& Segments()
{
    static const std::array<Segment, 7> segments = {{
        {{-kHalfWidth, kHalfHeight}, {kHalfWidth, kHalfHeight}},
        {{kHalfWidth, kHalfHeight}, {kHalfWidth, 0.0f}},
        {{kHalfWidth, 0.0f}, {kHalfWidth, -kHalfHeight}},
        {{-kHalfWidth, -kHalfHeight}, {kHalfWidth, -kHalfHeight}},
        {{-kHalfWidth, 0.0f}, {-kHalfWidth, -kHalfHeight}},
        {{-kHalfWidth, kHalfHeight}, {-kHalfWidth, 0.0f}},
        {{-kHalfWidth, 0.0f}, {kHalfWidth, 0.0f}},
    }};
    return segments;
}

// Bit s set: segment s lights for the digit 0..9.
inline bool Lit(int digit, int segment)
{
    static const uint8_t masks[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    return (masks[digit % 10] >> segment) & 1;
}
}
