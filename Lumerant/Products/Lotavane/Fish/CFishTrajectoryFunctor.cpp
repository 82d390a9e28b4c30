#include "Lotavane/Fish/CFishTrajectoryFunctor.h"

#include <algorithm>

namespace Lotavane3D
{
float CFishTrajectoryFunctor::DistanceOf(float offset) const
{
    return std::max(std::min(distance - 0.5f * offset, m_Path.Length() - 0.2f), 0.0f);
}

Ogre::Vector3 CFishTrajectoryFunctor::GetPoint(float offset)
{
    if (m_Path.Empty())
        return Ogre::Vector3(1e20f, 1e20f, 1e20f);
    return m_Path.GetPositionAt(DistanceOf(offset));
}

Ogre::Vector3 CFishTrajectoryFunctor::GetDirection(float offset)
{
    if (m_Path.Empty())
        return Ogre::Vector3::UNIT_Z;
    return m_Path.GetPointAt(DistanceOf(offset)).direction;
}
}
