#pragma once

#include "Lotavane/Fish/CFishPath.h"
#include "Lotavane/Fish/CTrajectoryFunctorInterface.h"

namespace Lotavane3D
{
// Reads a koi's path behind its head: a body offset o lies 0.5 o back from
// the swim distance, kept on the path and 0.2 short of its end.
class CFishTrajectoryFunctor : public CTrajectoryFunctorInterface
{
public:
    explicit CFishTrajectoryFunctor(CFishPath& path) : m_Path(path) {}

    // (1e20, 1e20, 1e20) on an empty path.
    Ogre::Vector3 GetPoint(float offset) override;
    // (0, 0, 1) on an empty path.
    Ogre::Vector3 GetDirection(float offset) override;

    // The koi's swim distance, written every frame.
    float distance = 0.0f;

private:
    float DistanceOf(float offset) const;

    CFishPath& m_Path;
};
}
