#include "Finnavar/Units/EyeRotator.h"

#include <CGlobalTimer.h>
#include <RandomGenerators.h>

#include <OgreMath.h>
#include <OgreNode.h>

namespace Finnavar3D
{
void EyeRotator::Apply(Ogre::Node* eye)
{
    CGlobalTimer* clock = CGlobalTimer::getSingletonPtr();
    const float now = clock ? static_cast<float>(clock->total) : lastTime;
    if (!started && clock)
    {
        lastTime = now;
        started = true;
    }
    accumulated += (now - lastTime) * speed;
    lastTime = now;
    if (accumulated < interval)
        return;
    accumulated = 0.0f;
    interval = RandomFloat(from, to);
    const float aboutY = Ogre::Math::UnitRandom() * 2.0f * limitY - limitY;
    const float aboutX = Ogre::Math::UnitRandom() * 2.0f * limitX - limitX;
    const float aboutZ = Ogre::Math::UnitRandom() * 2.0f * limitZ - limitZ;
    eye->setOrientation(base * Ogre::Quaternion(Ogre::Radian(aboutY), Ogre::Vector3::UNIT_Y) *
                        Ogre::Quaternion(Ogre::Radian(aboutX), Ogre::Vector3::UNIT_X) *
                        Ogre::Quaternion(Ogre::Radian(aboutZ), Ogre::Vector3::UNIT_Z));
}
}
