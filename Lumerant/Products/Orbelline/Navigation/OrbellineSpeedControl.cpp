#include "Orbelline/Navigation/OrbellineSpeedControl.h"

#include <TruncateToInt.h>

#include <algorithm>

namespace Orbelline3D
{
namespace
{
// 1 / 0.525: the rotation value's span on each side of the default.
const float kRotationScale = 1.904762f;
}

OrbellineSpeedControl::OrbellineSpeedControl(TuningControl& tuning)
    : SpeedControl(tuning)
{
}

int OrbellineSpeedControl::GetFrameRate()
{
    const int32_t mode = PowerLevel;
    if (PowerLimitEnabled == 0 || mode == -1)
        return SpeedLimits[0].FPS;
    if (mode == 2)
        return 0;

    const size_t i = CurrentLimit;
    const size_t j = TargetLimit;
    int rate = std::max(SpeedLimits[i].FPS, SpeedLimits[j].FPS);
    if (mode != 1 || i == 0)
        return rate;

    const float x = std::clamp((rotationValue.load() - kDefaultRotation) * kRotationScale, -1.0f, 1.0f);
    if (x >= 0.0f)
    {
        const float faster = (1.0f - x) * static_cast<float>(SpeedLimits[i].FPS) +
                             x * static_cast<float>(SpeedLimits[i - 1].FPS);
        rate = std::max(rate, TruncateToInt(faster));
    }
    else if (i == j)
    {
        rate = TruncateToInt((1.0f + x) * static_cast<float>(SpeedLimits[i].FPS) - x * MinFPS);
    }
    return rate;
}
}
