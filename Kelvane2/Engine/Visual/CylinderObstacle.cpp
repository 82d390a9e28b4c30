#include "CylinderObstacle.h"

#include "DebugLines.h"
#include "EngineLog.h"

#include <util.h>

#include <OgreMath.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <cmath>

namespace
{
Ogre::Vector3 Flattened(const Ogre::Vector3& vector)
{
    return Ogre::Vector3(vector.x, vector.y, 0.0f);
}

Ogre::Vector3 FlattenedDirection(const Ogre::Vector3& vector)
{
    Ogre::Vector3 flat = Flattened(vector);
    flat.normalise();
    return flat;
}

constexpr int kOutlineStepDegrees = 20;
}

std::shared_ptr<CylinderObstacle> CylinderObstacle::Create(Ogre::SceneManager* sceneManager,
                                                           const std::string& nodeName)
{
    Ogre::SceneNode* node = sceneManager->hasSceneNode(nodeName) ? sceneManager->getSceneNode(nodeName) : nullptr;
    if (!node)
    {
        LogEngineMessage(
            FormatString("Error trying to add null as cylinder obstacle. No object with name \"%s\"", nodeName.c_str()));
        return nullptr;
    }
    const Ogre::Vector3 position = node->_getDerivedPosition();
    node->_update(true, false);
    const Ogre::Vector3 size = node->_getWorldAABB().getSize();
    auto cylinder = std::make_shared<CylinderObstacle>(node, size.z, size.y * 0.5f);
    cylinder->SetPosition(position);
    return cylinder;
}

CylinderObstacle::CylinderObstacle(Ogre::SceneNode* node, float height, float radius)
    : IObstacle(Cylinder, node)
    , m_Height(height)
    , m_Radius(radius)
{
}

float CylinderObstacle::HorizontalDistance(const Ogre::Vector3& position) const
{
    return Flattened(m_Position - position).length();
}

bool CylinderObstacle::IsInDirection(const Ogre::Vector3& position, const Ogre::Vector3& direction)
{
    UpdatePosition();
    const Ogre::Vector3 toAxis = Flattened(m_Position - position);
    return std::atan(m_Radius / toAxis.length()) >= AngleBetween(Flattened(direction), toAxis);
}

bool CylinderObstacle::Contains(const Ogre::Vector3& position)
{
    UpdatePosition();
    return HorizontalDistance(position) < m_Radius;
}

void CylinderObstacle::GetAvoidDirection(Ogre::Vector3& out, const Ogre::Vector3& position,
                                         const Ogre::Vector3& direction)
{
    UpdatePosition();
    const Ogre::Vector3 heading = FlattenedDirection(direction);
    const Ogre::Vector3 toAxis = FlattenedDirection(m_Position - position);
    if (AngleBetween(heading, toAxis) >= Ogre::Math::HALF_PI)
    {
        out = Ogre::Vector3::ZERO;
        return;
    }
    out = Sideways(toAxis);
    if (AngleBetween(out, heading) >= Ogre::Math::HALF_PI)
        out = -out;
}

float CylinderObstacle::GetDistance(const Ogre::Vector3& position)
{
    UpdatePosition();
    return HorizontalDistance(position) - m_Radius;
}

void CylinderObstacle::DrawDebug(DebugLines& lines)
{
    const Ogre::Vector3 up(0.0f, 0.0f, m_Height);
    Ogre::Vector3 previous = m_Position + Ogre::Vector3(m_Radius, 0.0f, 0.0f);
    for (int degrees = kOutlineStepDegrees; degrees <= 360; degrees += kOutlineStepDegrees)
    {
        const float angle = Ogre::Degree(float(degrees)).valueRadians();
        const Ogre::Vector3 point =
            m_Position + Ogre::Vector3(m_Radius * std::cos(angle), m_Radius * std::sin(angle), 0.0f);
        lines.AddLine(point, point + up, Ogre::ColourValue::White);
        lines.AddLine(previous, point, Ogre::ColourValue::White);
        lines.AddLine(previous + up, point + up, Ogre::ColourValue::White);
        previous = point;
    }
}
