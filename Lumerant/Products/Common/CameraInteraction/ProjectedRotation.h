#pragma once

#include <OgreQuaternion.h>
#include <OgreVector.h>

namespace CameraInteractionSystem
{
// The shortest rotation from a to b after both are projected onto the plane
// normal to axis; a zero axis skips the projection. Opposite vectors turn
// about fallback (a zero fallback picks an axis normal to a).
Ogre::Quaternion ProjectedRotation(Ogre::Vector3 a, Ogre::Vector3 b, const Ogre::Vector3& axis,
                                   const Ogre::Vector3& fallback = Ogre::Vector3::ZERO);
}
