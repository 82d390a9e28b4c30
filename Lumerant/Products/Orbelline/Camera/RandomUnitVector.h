#pragma once

#include <OgreVector.h>

namespace Orbelline3D
{
// A direction drawn uniformly over the unit sphere from the shared generator
// (two draws: the height, then the azimuth).
Ogre::Vector3 RandomUnitVector();
}
