#include "AlwaysTrigger.h"

namespace CameraInteractionSystem
{
bool AlwaysTrigger::Check(Ogre::Camera*, bool)
{
    return true;
}
}
