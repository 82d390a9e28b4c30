#include "Finnavar/Fish/PathBend.h"

#include <algorithm>
#include <cmath>

namespace Finnavar3D
{
namespace
{
constexpr float kPathBendPi = 3.14159265f;

// The angle between two vectors; vectors too short to tell give a right angle's cosine 0.
float AngleBetween(const Ogre::Vector3& a, const Ogre::Vector3& b)
{
    const float length = std::max(std::sqrt(a.squaredLength() * b.squaredLength()), 1e-6f);
    return std::acos(std::clamp(a.dotProduct(b) / length, -1.0f, 1.0f));
}
}

PathBend::PathBend()
{
    m_Bend.MaxSpeed = 1.0f;
    m_Bend.Acceleration = 1.0f;
    m_Bend.Deceleration = 1.0f;
}

void PathBend::Reset(int maxPoints)
{
    m_Points.clear();
    m_MaxPoints = std::max(maxPoints, 0);
}

void PathBend::Record(const Ogre::Vector3& position)
{
    if (m_MaxPoints == 0)
        return;
    if (!m_Points.empty() &&
        m_Points.front().distance(position) < trailLength / static_cast<float>(m_MaxPoints))
        return;
    m_Points.push_front(position);
    if (m_Points.size() > static_cast<size_t>(m_MaxPoints))
        m_Points.pop_back();
}

float PathBend::ComputeTarget() const
{
    if (m_Points.size() <= 4 || boneCount == 0)
        return 0.0f;
    const Ogre::Vector3& newest = m_Points.front();
    const Ogre::Vector3& middle = m_Points[m_Points.size() / 2];
    const Ogre::Vector3& oldest = m_Points.back();
    const Ogre::Vector3 older = oldest - middle;
    const Ogre::Vector3 newer = middle - newest;
    const float theta = AngleBetween(older, newer);
    const Ogre::Vector3 side(newer.y, -newer.x, 0.0f);
    const float phi = AngleBetween(older, side);
    const float angle = std::min(2.0f * theta / static_cast<float>(boneCount), maxAngle);
    return phi < kPathBendPi / 2.0f ? -angle : angle;
}

void PathBend::Update(float dt)
{
    m_Bend.SetTarget(ComputeTarget());
    m_Bend.Update(dt);
}
}
