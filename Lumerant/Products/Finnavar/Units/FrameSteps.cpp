#include "Finnavar/Units/FrameSteps.h"

#include <algorithm>

namespace Finnavar3D
{
namespace
{
constexpr float kStep = 0.01f;
// A long frame counts as just under 0.1 s.
constexpr float kLongestFrame = 0.099999994f;
}

void SplitFrameIntoSteps(float dt, const std::function<void(float step, float total, bool last)>& step)
{
    if (dt <= kStep)
    {
        step(dt, dt, true);
        return;
    }
    float left = std::min(dt, kLongestFrame);
    float total = 0.0f;
    while (left >= kStep)
    {
        const float length = left < 2.0f * kStep ? left : kStep;
        left -= length;
        total += length;
        if (left >= kStep)
        {
            step(length, 0.0f, false);
            continue;
        }
        step(length, total, true);
        return;
    }
}
}
