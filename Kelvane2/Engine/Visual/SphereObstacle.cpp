#include "SphereObstacle.h"

#include "DebugLines.h"

#include <OgreMath.h>
#include <OgreSceneNode.h>

#include <algorithm>
#include <cmath>

std::shared_ptr<SphereObstacle> SphereObstacle::Create(Ogre::SceneNode* node)
{
    if (!node)
        return nullptr;
    node->_update(true, false);
    return std::make_shared<SphereObstacle>(node, node->_getWorldAABB().getSize().y * 0.5f);
}

SphereObstacle::SphereObstacle(Ogre::SceneNode* node, float radius)
    : IObstacle(Sphere, node)
    , m_Radius(radius)
{
}

bool SphereObstacle::IsInDirection(const Ogre::Vector3& position, const Ogre::Vector3& direction)
{
    const Ogre::Vector3 toCentre = m_Position - position;
    const float distance = toCentre.length();
    if (distance == 0.0f)
        return true;
    return std::atan(m_Radius / distance) > AngleBetween(direction, toCentre);
}

bool SphereObstacle::Contains(const Ogre::Vector3& position)
{
    return position.distance(m_Position) < m_Radius;
}

void SphereObstacle::GetAvoidDirection(Ogre::Vector3& out, const Ogre::Vector3& position,
                                       const Ogre::Vector3& direction)
{
    Ogre::Vector3 toCentre = m_Position - position;
    toCentre.normalise();
    if (AngleBetween(direction, toCentre) >= Ogre::Math::HALF_PI)
    {
        out = Ogre::Vector3::ZERO;
        return;
    }
    out = Sideways(toCentre);
    if (AngleBetween(out, direction) > Ogre::Math::HALF_PI)
        out = -out;
}

float SphereObstacle::GetDistance(const Ogre::Vector3& position)
{
    return std::max(position.distance(m_Position) - m_Radius, 0.0f);
}

void SphereObstacle::DrawDebug(DebugLines& lines)
{
    lines.AddSphere(m_Position, m_Radius, Ogre::ColourValue::White);
}
