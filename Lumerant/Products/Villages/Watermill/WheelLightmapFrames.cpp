#include "Villages/Watermill/WheelLightmapFrames.h"

#include <algorithm>
#include <cmath>

namespace Villages
{
namespace
{
constexpr float kTwoPi = 6.2831855f;
constexpr float kTurnsPerRadian = 0.15915494f;
}

WheelLightmapFrames WheelLightmapFrames::At(float angle, uint32_t frames)
{
    WheelLightmapFrames result;
    if (frames == 0)
        return result;
    const float x = std::fmod(angle, kTwoPi) * static_cast<float>(frames) * kTurnsPerRadian;
    const auto whole = static_cast<int32_t>(x);
    result.factor = std::clamp(x - static_cast<float>(whole), 0.0f, 1.0f);
    // The frame count minus a negative whole wraps as an unsigned value would.
    result.current = (frames - static_cast<uint32_t>(whole)) % frames;
    result.next = result.current == 0 ? frames - 1 : result.current - 1;
    return result;
}
}
