#include "Lotavane/Fish/CRandomRotationModifier.h"

#include "Lotavane/Fish/FishSettings.h"

#include <OgreNode.h>

namespace Lotavane3D
{
namespace
{
float Between(float low, float high)
{
    return low + FishUniform() * (high - low);
}
}

void CRandomRotationModifier::Modify(Ogre::Node* node)
{
    if (StepClock() >= m_Period)
    {
        m_Clock.elapsed = 0.0f;
        m_Period = Between(periodMin, periodMax);
        const float y = Between(-maxAngleY, maxAngleY);
        const float x = Between(-maxAngleX, maxAngleX);
        const float z = Between(-maxAngleZ, maxAngleZ);
        m_Rotation = Ogre::Quaternion(Ogre::Radian(y), Ogre::Vector3::UNIT_Y) *
                     Ogre::Quaternion(Ogre::Radian(x), Ogre::Vector3::UNIT_X) *
                     Ogre::Quaternion(Ogre::Radian(z), Ogre::Vector3::UNIT_Z);
    }
    node->setOrientation(m_Rotation * node->getOrientation());
}
}
