#pragma once

#include <OgrePrerequisites.h>

#include <cstdint>
#include <vector>

namespace Town3D
{
// Parking places of one car kind that show between minCount and maxCount cars.
struct ParkedGroup
{
    std::vector<Ogre::SceneNode*> nodes;
    uint64_t minCount = 0;
    uint64_t maxCount = 0;
};
}
