#include "Common/Modifiers/NoiseStrength.h"

#include <CNoiseCoord.h>
#include <CTuningControlListener.h>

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

void LinkNoiseFrequencyAndStrength(CTuningControlListener& listener, CNoiseCoord& noise, const std::string& prefix)
{
    CNoiseCoord* target = &noise;
    listener.AddParameterLink(prefix + "Frequency.x", prefix + "Frequency.y", prefix + "Frequency.z",
                              [target](float x, float y, float z) { target->m_Frequency = Ogre::Vector3(x, y, z); });
    listener.AddParameterLink(prefix + "Strength.x", prefix + "Strength.y", prefix + "Strength.z",
                              [target](float x, float y, float z) { SetNoiseStrength(*target, Ogre::Vector3(x, y, z)); });
}
