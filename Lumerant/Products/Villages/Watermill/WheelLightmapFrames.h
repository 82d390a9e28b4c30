#pragma once

#include <cstdint>

namespace Villages
{
// Which frames of a mill wheel's baked lightmap flipbook show at a wheel
// angle, so that the lighting stays put while the wheel turns: one turn
// passes all frames backwards, and the fragment program blends the current
// frame toward the next by the factor.
struct WheelLightmapFrames
{
    // angle in radians (any sign); frames at least 1.
    static WheelLightmapFrames At(float angle, uint32_t frames);

    uint32_t current = 0;
    uint32_t next = 0;
    // 0 to 1; 0 while the angle is negative.
    float factor = 0.0f;
};
}
