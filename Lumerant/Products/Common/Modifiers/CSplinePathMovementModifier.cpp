#include "Common/Modifiers/CSplinePathMovementModifier.h"

#include <OgreNode.h>
#include <OgreQuaternion.h>

namespace
{
// Steps of each segment's arc-length table.
constexpr int kSubdivisions = 10;
}

CSplinePathMovementModifier::CSplinePathMovementModifier()
    : m_Path(kSubdivisions)
{
}

CSplinePathMovementModifier::~CSplinePathMovementModifier() = default;

void CSplinePathMovementModifier::ClearPath()
{
    m_Path = CSpline(kSubdivisions);
}

void CSplinePathMovementModifier::Restart()
{
    m_Clock.Restart();
    m_Finished = false;
}

void CSplinePathMovementModifier::Modify(Ogre::Node* node)
{
    m_Clock.Advance();
    Ogre::Vector3 point;
    if (!m_Path.GetPoint(m_Clock.elapsed * m_Speed, point))
    {
        m_Finished = true;
        return;
    }
    const Ogre::Vector3& direction = m_Path.GetDirection();
    const Ogre::Vector3 side = Ogre::Vector3::UNIT_Z.crossProduct(direction).normalisedCopy();
    Ogre::Quaternion orientation;
    orientation.FromAxes(direction, side, Ogre::Vector3::UNIT_Z);
    node->setPosition(point);
    node->setOrientation(orientation);
}
