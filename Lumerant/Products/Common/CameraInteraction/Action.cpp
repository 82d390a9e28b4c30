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

void Action::Reset(Ogre::Camera*)
{
}

void Action::AddToTuning(TuningControl* tuning, const std::string&)
{
    SetTuningControl(tuning);
}

uint32_t FrameToMilliseconds(int32_t frame, float frameDuration)
{
    return static_cast<uint32_t>(std::max(0.0f, frame * 1000.0f * frameDuration));
}
}
