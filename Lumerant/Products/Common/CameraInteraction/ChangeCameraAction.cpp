#include "ChangeCameraAction.h"

#include "InteractionHooks.h"

#include <limits>

namespace CameraInteractionSystem
{
bool ChangeCameraAction::Start(bool active)
{
    if (!active)
        return false;
    if (m_Delay > std::numeric_limits<float>::epsilon())
    {
        m_DelayRamp.Restart(-m_Delay);
        return true;
    }
    ChangeCameraFunction();
    return false;
}

bool ChangeCameraAction::Update(bool active)
{
    if (!active)
        return false;
    m_DelayRamp.Advance();
    if (m_DelayRamp.elapsed < 0.0f)
        return true;
    ChangeCameraFunction();
    return false;
}

void ChangeCameraAction::AddToTuning(TuningControl* tuning, const std::string& prefix)
{
    SetTuningControl(tuning);
    GetParameter(prefix + ".Delay", m_Delay);
    AddParameterLink(prefix + ".Delay", [this](float delay) { m_Delay = delay; });
}
}
