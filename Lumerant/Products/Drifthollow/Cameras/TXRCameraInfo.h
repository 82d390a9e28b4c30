#pragma once

#include "Common/Camera/TCameraInfo.h"

namespace Ogre
{
class AnimationState;
}

namespace Drifthollow3D
{
// A village camera: its group and showing time (cycleTime) come from its
// name, its flight is the scene's animation "<camera>_anim", played at
// speed (its length over the showing time) so that it fits the showing
// exactly. A default record has no camera, speed 0 and 10 s in group 1.
struct TXRCameraInfo : TCameraInfo
{
    TXRCameraInfo()
    {
        speed = 0.0f;
        cycleTime = 10.0f;
        group = 1;
    }

    Ogre::AnimationState* animation = nullptr;
};
}
