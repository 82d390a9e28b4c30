#include "Action.h"

#include <algorithm>

namespace CameraInteractionSystem
{
Action::~Action() = default;

bool Action::Start(bool)
{
    return false;
}

bool Action::Update(bool)
{
    return false;
}

void Action::Reset(Ogre::Camera*) {}

void Action::AddToTuning(TuningControl* tuning, const std::string&)
{
    SetTuningControl(tuning);
}

uint32_t FrameToMilliseconds(int32_t frame, float frameDuration)
{
    const double milliseconds = static_cast<double>(frame) * 1000.0 * frameDuration;
    return static_cast<uint32_t>(std::clamp(milliseconds, 0.0, 4294967295.0));
}
}
