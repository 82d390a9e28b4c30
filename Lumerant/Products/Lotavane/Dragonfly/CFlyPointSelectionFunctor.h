#pragma once

#include <OgreVector.h>

namespace Lotavane3D
{
// Where a dragonfly's next straight flight goes: the offset from its start to
// its end, given the heading of the flight before and the length to fly.
class CFlyPointSelectionFunctor
{
public:
    virtual ~CFlyPointSelectionFunctor() = default;
    virtual Ogre::Vector3 operator()(const Ogre::Vector3& previousDirection, float length) = 0;
};
}
