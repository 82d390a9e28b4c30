#pragma once

#include <OgreVector.h>

namespace Marivelle3D
{
// A walk along the path a swimmer has swum, newest point first, for the body
// bending: where the body points now and where it was a given distance back.
// Subclasses keep this slot order (GetPoint, GetDirection, Restart).
class CTrajectoryFunctorInterface
{
public:
    // From the walk's cursor toward older points: the point at distance from
    // `from` on the first segment that leaves that sphere; the cursor moves on
    // with it, so calls continue where the last one stopped. Zero when the
    // path holds no such segment.
    virtual Ogre::Vector3 GetPoint(float distance, const Ogre::Vector3& from) = 0;
    // The unit direction of travel of the segment that holds the point length
    // back along the path from the newest point; zero past the path's end.
    virtual Ogre::Vector3 GetDirection(float length) = 0;
    // Puts the cursor on the newest point.
    virtual void Restart() = 0;

protected:
    // Owners hold their functor by value; nothing deletes one through this base.
    ~CTrajectoryFunctorInterface() = default;
};
}
