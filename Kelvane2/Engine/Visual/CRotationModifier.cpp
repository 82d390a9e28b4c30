#include "CRotationModifier.h"

#include <RandomGenerators.h>

#include <OgreMath.h>
#include <OgreNode.h>

#include <cmath>

CRotationModifier::CRotationModifier()
{
    m_Clock.elapsed = RandomFloat(0.0f, 10000.0f);
}

void CRotationModifier::Modify(Ogre::Node* node)
{
    if (m_Paused)
        return;
    m_Clock.Advance();
    m_Angle = std::fmod(m_Clock.elapsed, Ogre::Math::TWO_PI);
    const float angle = m_Angle < 0.0f ? m_Angle + Ogre::Math::TWO_PI : m_Angle;

    const Ogre::Vector3& axis = m_Axis == AxisY   ? Ogre::Vector3::UNIT_Y
                                : m_Axis == AxisZ ? Ogre::Vector3::UNIT_Z
                                                  : Ogre::Vector3::UNIT_X;
    const Ogre::Quaternion rotation(Ogre::Radian(angle), axis);
    node->setOrientation(node->getInitialOrientation());
    switch (m_Space)
    {
    case Local:
        node->rotate(rotation, Ogre::Node::TS_LOCAL);
        break;
    case World:
        node->rotate(rotation, Ogre::Node::TS_WORLD);
        break;
    case Parent:
        node->rotate(rotation, Ogre::Node::TS_PARENT);
        break;
    default:
        break;
    }
}
