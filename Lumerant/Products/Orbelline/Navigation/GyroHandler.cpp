#include "Orbelline/Navigation/GyroHandler.h"

#include <OgreQuaternion.h>

#include <algorithm>
#include <cmath>

namespace Orbelline3D
{
namespace
{
const float kDegrees = 57.29578f;
const float kEpsilon = 1.1920929e-7f;
const float kPi = 3.14159265f;
}

CGyroHandler::CGyroHandler() = default;

void CGyroHandler::AddToTuning(TuningControl* tuning, const std::string& prefix)
{
    SetTuningControl(tuning);
    GetParameter(prefix + ".FactorMin", m_FactorMin);
    GetParameter(prefix + ".FactorMax", m_FactorMax);
    GetParameter(prefix + ".Threshold", m_Threshold);
    GetParameter(prefix + ".ReturnTime", m_ReturnTime);
    GetParameter(prefix + ".AngleLimit", m_AngleLimit);
    GetParameter(prefix + ".RollLimit", m_RollLimit);
    AddParameterLink(prefix + ".Factor", [this](float value) { m_Factor = value; });
    AddParameterLink(prefix + ".Threshold", [this](float value) { m_Threshold = value; });
    AddParameterLink(prefix + ".ReturnTime", [this](float value) { m_ReturnTime = value; });
    AddParameterLink(prefix + ".AngleLimit", [this](float value) { m_AngleLimit = value; });
    AddParameterLink(prefix + ".RollLimit", [this](float value) { m_RollLimit = value; });
    AddParameterLink(prefix + ".FactorMin", prefix + ".FactorMax", [this](float minimum, float maximum) {
        m_FactorMin = minimum;
        m_FactorMax = maximum;
        UpdateFactor();
    });
}

void CGyroHandler::SetSensitivity(float t)
{
    m_Sensitivity = t;
    UpdateFactor();
}

void CGyroHandler::UpdateFactor()
{
    m_Factor = (1.0f - m_Sensitivity) * m_FactorMin + m_Sensitivity * m_FactorMax;
}

float CGyroHandler::GetLimitFactor(float offset, float limit, float step, float weight)
{
    if (std::fabs(limit) < kEpsilon)
        return 0.0f;
    if (offset * step < 0.0f)
        return weight;
    return std::min(weight * std::clamp(2.0f * std::fabs(offset - limit) / limit, 0.0f, 1.0f),
                    (limit - std::fabs(offset)) / std::fabs(step));
}

void CGyroHandler::AddRotation(const Ogre::Radian& angle, const Ogre::Vector3& axis, float zoom)
{
    const Ogre::Quaternion rotation(angle, axis);
    const float yaw = rotation.getYaw().valueRadians();
    const float pitch = rotation.getPitch().valueRadians();
    const float roll = rotation.getRoll().valueRadians();
    const float weight = std::clamp((1.0f - zoom) * 0.5f + 0.25f, 0.0f, 1.0f) * 1.5f;

    const float yawStep = GetLimitFactor(m_Yaw * kDegrees, m_AngleLimit, yaw * kDegrees, weight) * yaw * m_Factor;
    const float pitchStep =
        GetLimitFactor(m_Pitch * kDegrees, m_AngleLimit, pitch * kDegrees, weight) * pitch * m_Factor;
    const float rollStep =
        GetLimitFactor(m_Roll * kDegrees, m_RollLimit, roll * kDegrees, weight) * roll * 2.0f * m_Factor;
    if (std::fabs(pitchStep) <= m_Threshold && std::fabs(yawStep) <= m_Threshold && std::fabs(rollStep) <= m_Threshold)
        return;

    m_YawStart = m_Yaw += yawStep;
    m_PitchStart = m_Pitch += pitchStep;
    m_RollStart = m_Roll += rollStep;
    m_ReturnStart = ReadClock();
}

float CGyroHandler::Update()
{
    if (m_ReturnStart <= kEpsilon || m_ReturnTime <= 0.001f)
    {
        m_Yaw = m_Pitch = m_Roll = 0.0f;
        return 0.0f;
    }
    const float b = std::clamp((ReadClock() - m_ReturnStart) / m_ReturnTime, 0.0f, 1.0f);
    const float s = (std::sin(b * kPi - kPi / 2.0f) + 1.0f) * 0.5f;
    const float c = 1.0f - s * std::sqrt(s);
    m_Yaw = c * m_YawStart;
    m_Pitch = c * m_PitchStart;
    m_Roll = c * m_RollStart;
    return m_Pitch;
}

bool CGyroHandler::IsActive() const
{
    return std::fabs(m_Yaw * kDegrees) > 0.1f || std::fabs(m_Pitch * kDegrees) > 0.1f ||
           std::fabs(m_Roll * kDegrees) > 0.1f;
}

float CGyroHandler::ReadClock()
{
    m_Clock.Advance();
    return m_Clock.elapsed;
}
}
