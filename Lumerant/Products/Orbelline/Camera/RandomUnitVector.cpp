#include "Orbelline/Camera/RandomUnitVector.h"

#include <RandomGenerators.h>

#include <cmath>

namespace Orbelline3D
{
Ogre::Vector3 RandomUnitVector()
{
    const float z = RandomFloat(-1.0f, 1.0f);
    const float azimuth = RandomFloat(0.0f, Ogre::Math::TWO_PI);
    const float across = std::sqrt(1.0f - z * z);
    return {std::cos(azimuth) * across, std::sin(azimuth) * across, z};
}
}
