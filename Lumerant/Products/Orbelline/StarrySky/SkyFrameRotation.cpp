#include "Orbelline/StarrySky/SkyFrameRotation.h"

namespace Orbelline3D
{
Ogre::Quaternion SkyFrameRotation = Ogre::Quaternion::IDENTITY;
}
