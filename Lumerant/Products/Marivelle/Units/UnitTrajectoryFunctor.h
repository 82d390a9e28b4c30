#pragma once

#include "Marivelle/Units/CTrajectoryFunctorInterface.h"

namespace Marivelle3D
{
class Unit;
class UnitPath;

// Walks a unit's recorded path for its body bending. Holds neither the unit
// nor the path; both must outlive it (the unit owns it, by value).
class UnitTrajectoryFunctor : public CTrajectoryFunctorInterface
{
public:
    UnitTrajectoryFunctor(Unit* unit, const UnitPath* path);

    Ogre::Vector3 GetPoint(float distance, const Ogre::Vector3& from) override;
    Ogre::Vector3 GetDirection(float length) override;
    void Restart() override;

    Unit* GetUnit() const { return m_Unit; }

    // The point at distance r from centre on the segment from near (at
    // dNear, inside) to far (at dFar, outside); near − (near − far)·r / |near − far|
    // when near is the centre itself.
    static Ogre::Vector3 PointOnSegmentAtDistance(const Ogre::Vector3& near, const Ogre::Vector3& far, float dNear,
                                                  float dFar, const Ogre::Vector3& centre, float r);

private:
    Unit* m_Unit;
    const UnitPath* m_Path;
    // The index of the walk's current point; negative before the first Restart.
    long m_Cursor = -1;
};
}
