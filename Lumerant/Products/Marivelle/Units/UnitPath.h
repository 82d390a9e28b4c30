#pragma once

#include <OgreVector.h>

#include <cstddef>
#include <vector>

namespace Marivelle3D
{
// The points a unit swam through, newest first, in a ring of fixed capacity
// that is always full: it starts with every point at the origin, Start lays it
// out as a straight swim that led to the first point, and each new point drops
// the oldest. Nothing is allocated after construction.
class UnitPath
{
public:
    static constexpr size_t kCapacity = 2000;

    UnitPath();

    // The whole ring as a swim along heading that ends at newest, its points
    // spacing apart (a body bent along it lies straight from the start).
    void Start(const Ogre::Vector3& newest, const Ogre::Vector3& heading, float spacing);
    // Puts point in front; the oldest point goes.
    void PushFront(const Ogre::Vector3& point);
    // Point i, 0 the newest.
    const Ogre::Vector3& operator[](size_t i) const { return m_Points[(m_Front + i) % kCapacity]; }
    size_t Size() const { return kCapacity; }

private:
    std::vector<Ogre::Vector3> m_Points;
    size_t m_Front = 0;
};
}
