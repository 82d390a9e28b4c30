#include "Orbelline/Planes/GlobeCameraPosition.h"

namespace Orbelline3D
{
Ogre::Vector3& GlobeCameraPosition()
{
    static Ogre::Vector3 position = Ogre::Vector3::ZERO;
    return position;
}
}
