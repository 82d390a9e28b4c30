#include "Marivelle/Units/UnitTrajectoryFunctor.h"

#include "Marivelle/Units/UnitPath.h"

#include <algorithm>
#include <cmath>

namespace Marivelle3D
{
namespace
{
constexpr float kUnitTrajectoryFunctorEpsilon = 1.1920929e-7f;

// asin of a sine that rounding may have carried just past ±1.
float SafeAsin(float sine)
{
    return std::asin(std::clamp(sine, -1.0f, 1.0f));
}
}

UnitTrajectoryFunctor::UnitTrajectoryFunctor(Unit* unit, const UnitPath* path)
    : m_Unit(unit)
    , m_Path(path)
{
}

void UnitTrajectoryFunctor::Restart()
{
    m_Cursor = m_Path->Size() > 0 ? 0 : -1;
}

Ogre::Vector3 UnitTrajectoryFunctor::GetDirection(float length)
{
    const UnitPath& path = *m_Path;
    for (size_t i = 1; i < path.Size(); ++i)
    {
        const Ogre::Vector3 travel = path[i - 1] - path[i];
        const float segment = travel.length();
        if (length <= segment)
            return segment > 0.0f ? travel / segment : travel;
        length -= segment;
    }
    return Ogre::Vector3::ZERO;
}

Ogre::Vector3 UnitTrajectoryFunctor::GetPoint(float distance, const Ogre::Vector3& from)
{
    const UnitPath& path = *m_Path;
    if (m_Cursor < 0)
        return Ogre::Vector3::ZERO;
    for (size_t i = static_cast<size_t>(m_Cursor); i + 1 < path.Size(); ++i)
    {
        const Ogre::Vector3& a = path[i];
        const Ogre::Vector3& b = path[i + 1];
        const float dA = a.distance(from);
        const float dB = b.distance(from);
        const bool aNearer = dA <= dB;
        const float dNear = aNearer ? dA : dB;
        const float dFar = aNearer ? dB : dA;
        if (dNear <= distance && dFar > distance)
        {
            m_Cursor = static_cast<long>(i + 1);
            return PointOnSegmentAtDistance(aNearer ? a : b, aNearer ? b : a, dNear, dFar, from, distance);
        }
    }
    m_Cursor = static_cast<long>(path.Size()) - 1;
    return Ogre::Vector3::ZERO;
}

Ogre::Vector3 UnitTrajectoryFunctor::PointOnSegmentAtDistance(const Ogre::Vector3& near, const Ogre::Vector3& far,
                                                              float dNear, float /*dFar*/,
                                                              const Ogre::Vector3& centre, float r)
{
    Ogre::Vector3 u = near - far;
    u.normalise();
    if (dNear < kUnitTrajectoryFunctorEpsilon)
        return near - u * r;
    // h: the centre's distance from the segment's line; a: the sine of the
    // angle at near between the line and the way to the centre.
    const float h = u.crossProduct(centre - far).length();
    const float a = (u.crossProduct(centre - near) / dNear).length();
    const float t = r * std::cos(SafeAsin(h / r)) - dNear * std::cos(SafeAsin(a));
    return near - u * t;
}
}
