#include "Cottage/Snowfall/FlakeSight.h"

#include <OgreCamera.h>

#include <cmath>

namespace Cottage3D
{
namespace
{
// The quad's half diagonal over its size, a little more than 1 / sqrt 2.
constexpr float kReachPerSize = 0.7072f;
// World units: far more than a float's rounding at the cottages' distances.
constexpr float kMargin = 1.0f;
}

FlakeSight::FlakeSight(const Ogre::Camera* camera)
    : m_Position(camera ? camera->getDerivedPosition() : Ogre::Vector3::ZERO)
    , m_Direction(camera ? camera->getDerivedDirection() : Ogre::Vector3::ZERO)
    , m_Everywhere(camera == nullptr)
{
}

FlakeSight::FlakeSight(const Ogre::Vector3& position, const Ogre::Vector3& direction)
    : m_Position(position)
    , m_Direction(direction)
    , m_Everywhere(false)
{
}

bool FlakeSight::MayShow(const Ogre::Vector3& centre, float size) const
{
    if (m_Everywhere)
        return true;
    return (centre - m_Position).dotProduct(m_Direction) >= -(std::fabs(size) * kReachPerSize + kMargin);
}
}
