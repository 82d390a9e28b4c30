#pragma once

#include <OgreVector.h>

namespace Orbelline3D
{
// The globe camera's world position, written by the globe scene before it
// updates the planes; planes and contrails fade by it. Render thread only.
Ogre::Vector3& GlobeCameraPosition();
}
