#include "Common/Modifiers/NoiseStrength.h"

#include <CNoiseCoord.h>

#include <cmath>

void SetNoiseStrength(CNoiseCoord& noise, const Ogre::Vector3& strength)
{
    constexpr float kOn = 1e-6f;
    noise.m_Strength = strength;
    noise.m_Signed = true;
    noise.m_Range = false;
    noise.m_EnabledX = noise.m_EnabledX || std::fabs(strength.x) > kOn;
    noise.m_EnabledY = noise.m_EnabledY || std::fabs(strength.y) > kOn;
    noise.m_EnabledZ = noise.m_EnabledZ || std::fabs(strength.z) > kOn;
}
