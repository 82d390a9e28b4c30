#include "Lotavane/Dragonfly/CFlyForwardFunctor.h"

#include <RandomGenerators.h>

#include <OgreQuaternion.h>

namespace Lotavane3D
{
Ogre::Vector3 CFlyForwardFunctor::operator()(const Ogre::Vector3& previousDirection, float length)
{
    const float angle = RandomFloat(-maxAngle, maxAngle);
    Ogre::Vector3 direction = Ogre::Quaternion(Ogre::Radian(angle), Ogre::Vector3::UNIT_Z) * previousDirection;
    if (direction.length() > 0.0f)
        direction.normalise();
    return direction * length;
}
}
