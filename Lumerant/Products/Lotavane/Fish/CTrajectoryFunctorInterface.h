#pragma once

#include <OgreVector.h>

namespace Lotavane3D
{
// Where a body part at an offset behind a koi's head lies and heads.
class CTrajectoryFunctorInterface
{
public:
    virtual Ogre::Vector3 GetPoint(float offset) = 0;
    virtual Ogre::Vector3 GetDirection(float offset) = 0;

protected:
    ~CTrajectoryFunctorInterface() = default;
};
}
