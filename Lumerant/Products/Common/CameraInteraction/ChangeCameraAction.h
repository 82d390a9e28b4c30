#pragma once

#include "Action.h"

#include <LocalClock.h>

// Asks the scene for its next camera through ChangeCameraFunction
// ("ChangeCamera"): at once in Start, or after the tuned ".Delay" seconds, in
// which case it runs until then.
namespace CameraInteractionSystem
{
class ChangeCameraAction : public Action
{
public:
    bool Start(bool active) override;
    bool Update(bool active) override;
    void AddToTuning(TuningControl* tuning, const std::string& prefix) override;

private:
    float m_Delay = 0.0f;
    LocalClock m_DelayRamp;
};
}
