#pragma once

#include <OgreColourValue.h>
#include <OgreVector.h>

#include <vector>

namespace Town3D
{
// The halos of one group of lamp markers: where they stand, in the order the
// markers were visited, and the look the group's tuning values give them.
struct HaloGroup
{
    std::vector<Ogre::Vector3> positions;
    float size = 0.0f;
    float shift = 0.0f;
    float unityDistance = 0.0f;
    Ogre::ColourValue colour = Ogre::ColourValue(0.0f, 0.0f, 0.0f, 0.0f);
};
}
