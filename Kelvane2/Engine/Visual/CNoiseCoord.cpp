#include "CNoiseCoord.h"

#include "PerlinNoise.h"

#include <cmath>

namespace
{
// Rotation factors below this angle are left out.
constexpr float kSmallestAngle = 1.1920929e-7f;

float Noise(float x, float y, float z)
{
    return static_cast<float>(PerlinNoise(x, y, z));
}
}

Ogre::Vector3 CNoiseCoord::GetNoise(float time)
{
    if (m_Phase.x == kNotStarted)
        m_Phase = m_StartPhase;

    const Ogre::Vector3 p = m_Position * m_PositionScale;
    Ogre::Vector3 result = Ogre::Vector3::ZERO;
    if (m_EnabledX)
        result.x = Noise(p.y, p.z, m_Frequency.x * time + m_Phase.x);
    if (m_EnabledY)
        result.y = Noise(p.x, p.z, m_Frequency.y * time + m_Phase.y);
    if (m_EnabledZ)
        result.z = Noise(p.x, p.y, m_Frequency.z * time + m_Phase.z);

    if (!m_Signed)
        result = (result + 1.0f) * 0.5f;

    const bool enabled[3] = {m_EnabledX, m_EnabledY, m_EnabledZ};
    for (int k = 0; k < 3; ++k)
    {
        if (!enabled[k])
            continue;
        if (m_Range)
            result[k] = (m_Strength[k] - m_Minimum[k]) * result[k] + m_Minimum[k];
        else
            result[k] = m_Strength[k] * result[k];
    }
    return result;
}

Ogre::Quaternion CNoiseCoord::ToRotation(const Ogre::Vector3& angles)
{
    Ogre::Quaternion rotation = Ogre::Quaternion::IDENTITY;
    if (std::fabs(angles.y) > kSmallestAngle)
        rotation = rotation * Ogre::Quaternion(Ogre::Radian(angles.y), Ogre::Vector3::UNIT_Y);
    if (std::fabs(angles.x) > kSmallestAngle)
        rotation = rotation * Ogre::Quaternion(Ogre::Radian(angles.x), Ogre::Vector3::UNIT_X);
    if (std::fabs(angles.z) > kSmallestAngle)
        rotation = rotation * Ogre::Quaternion(Ogre::Radian(angles.z), Ogre::Vector3::UNIT_Z);
    return rotation;
}

Ogre::Vector3& ComputeNoiseOffset(Ogre::Vector3& out, const Ogre::Vector3& base, float time, const float parameters[5])
{
    const float scale = parameters[1];
    const float t = time * parameters[0];
    out.x = base.x + parameters[2] * Noise(base.y * scale, base.z * scale, t);
    out.y = base.y + parameters[3] * Noise(base.x * scale, base.z * scale, t);
    out.z = base.z + parameters[4] * Noise(base.x * scale, base.y * scale, t);
    return out;
}
