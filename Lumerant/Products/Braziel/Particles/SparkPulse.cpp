#include "Braziel/Particles/SparkPulse.h"

#include <RandomGenerators.h>

namespace Braziel3D
{
SparkPulse::Phase SparkPulse::Advance(float dt, bool otherFading)
{
    Phase now;
    now.falling = m_ChangeTime > m_Period - m_Time;
    now.rising = m_ChangeTime > m_Time;
    if (otherFading && now.falling)
        return m_Stored;
    m_Time += dt;
    if (!m_BeforeFirstBurst)
        m_Stored = now;
    return m_Stored;
}

void SparkPulse::Burst(float changeMin, float changeMax, float timeMin, float timeMax)
{
    m_ChangeTime = changeMin + RandomFloat(0.0f, 1.0f) * (changeMax - changeMin);
    m_Period = RandomFloat(m_BeforeFirstBurst ? 0.0f : timeMin, timeMax) + 2.0f * m_ChangeTime;
    m_BeforeFirstBurst = false;
    m_Time = 0.0f;
}

std::optional<float> SparkPulse::FadeRatio(const Phase& phase) const
{
    if (phase.rising)
        return m_Time / m_ChangeTime;
    if (phase.falling)
        return (m_Period - m_Time) / m_ChangeTime;
    return std::nullopt;
}
}
