#pragma once

#include <SpeedControl.h>

#include <atomic>

namespace Orbelline3D
{
// The globe's speed control, installed as the engine's one speed control by
// the globe and sky scenes (which leave BaseApplication::createSpeedControl
// off). In power saving its frame rate follows the user's rotation speed:
// toward the previous, faster entry's rate for a globe turning faster than
// the default, toward the minimum rate for a slower one. The lowest mode
// answers 0, and no rate is floored at the minimum.
class OrbellineSpeedControl : public SpeedControl
{
public:
    explicit OrbellineSpeedControl(TuningControl& tuning);

    // Render thread.
    int GetFrameRate() override;

    // The "RotationSpeed" setting as the host applies it; written by the
    // host's threads while the render thread reads it.
    std::atomic<float> rotationValue{kDefaultRotation};

    static constexpr float kDefaultRotation = 0.675f;
};
}
