#pragma once

#include <CTimedModifier.h>
#include <ObjectModifier.h>

#include <OgreQuaternion.h>

namespace Lotavane3D
{
// Turns a node (a koi's eye) to a new small random angle now and then: the
// owner resets the node before each Modify, so the turn does not add up.
class CRandomRotationModifier : public ObjectModifier, public CTimedModifier
{
public:
    void Modify(Ogre::Node* node) override;

    const Ogre::Quaternion& Rotation() const { return m_Rotation; }
    float Period() const { return m_Period; }

    // Half ranges of the angles (radians) and of the time between turns (seconds).
    float maxAngleX = 0.0f;
    float maxAngleY = 0.0f;
    float maxAngleZ = 0.0f;
    float periodMin = 0.0f;
    float periodMax = 0.0f;

private:
    float m_Period = 0.0f;
    Ogre::Quaternion m_Rotation = Ogre::Quaternion::IDENTITY;
};
}
