#include "ProjectedRotation.h"

namespace CameraInteractionSystem
{
Ogre::Quaternion ProjectedRotation(Ogre::Vector3 a, Ogre::Vector3 b, const Ogre::Vector3& axis,
                                   const Ogre::Vector3& fallback)
{
    if (!axis.isZeroLength())
    {
        const Ogre::Vector3 normal = axis.normalisedCopy();
        a = normal.crossProduct(a).crossProduct(normal);
        b = normal.crossProduct(b).crossProduct(normal);
    }
    return a.getRotationTo(b, fallback);
}
}
