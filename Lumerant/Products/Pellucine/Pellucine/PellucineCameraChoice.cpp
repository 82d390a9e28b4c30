#include "Pellucine/Pellucine/PellucineCameraChoice.h"

#include "Pellucine/Pellucine/PellucineCameraControl.h"

#include <RandomGenerators.h>
#include <TuningControl.h>

namespace Pellucine3D
{
namespace
{
// Percent of the frames outside the minute window that may turn to target 3.
const float kRandomZoomPercent = 10.0f;
}

PellucineCameraChoice::PellucineCameraChoice(TuningControl& tuning, PellucineCameraControl& control)
    : m_Tuning(tuning)
    , m_Control(control)
{
}

int PellucineCameraChoice::DrawSkipMinutes()
{
    if (!m_ValuesRead)
    {
        m_SkipMinutesMin = static_cast<int>(m_Tuning.GetParameter("Camera.SkipMinutesMin", 0.0f).Value);
        m_SkipMinutesMax = static_cast<int>(m_Tuning.GetParameter("Camera.SkipMinutesMax", 0.0f).Value);
        m_SecondsBeforeZoom = m_Tuning.GetParameter("Camera.SecondsBeforeZoom", 0.0f).Value;
        m_ValuesRead = true;
    }
    return RandomInt(m_SkipMinutesMin, m_SkipMinutesMax);
}

void PellucineCameraChoice::Init()
{
    m_SkipCounter = DrawSkipMinutes();
}

void PellucineCameraChoice::Update(float dt, const std::tm& localTime)
{
    if (!m_ShowIntervalRead)
    {
        m_MinSecondsShowInterval = m_Tuning.GetParameter("Camera.MinSecondsShowInterval", 0.0f).Value;
        m_ShowIntervalTimer = m_MinSecondsShowInterval;
        m_ShowIntervalRead = true;
    }
    m_ShowIntervalTimer -= dt;
    const int secondsLeft = 60 - localTime.tm_sec;
    const bool idle = m_Control.IsIdleAtDefault();
    if (secondsLeft >= m_SecondsBeforeZoom)
    {
        if (m_ShowIntervalTimer > 0.0f || RandomFloat(0.0f, 100.0f) > kRandomZoomPercent)
            return;
        if (idle)
            m_Control.TurnTo(m_Control.m_Targets[2]);
        m_ShowIntervalTimer = m_MinSecondsShowInterval;
        return;
    }
    const int minute = localTime.tm_min;
    if (minute == 59)
    {
        if (idle)
            m_Control.TurnTo(m_Control.m_Targets[0]);
    }
    else if (minute == 14 || minute == 29 || minute == 44)
    {
        if (idle)
            m_Control.TurnTo(m_Control.m_Targets[1]);
        m_SkipCounter = RandomInt(1, 5);
    }
    else if (m_SkipCounter > 0)
        --m_SkipCounter;
    else
    {
        if (idle)
            m_Control.TurnTo(m_Control.m_Targets[1]);
        m_SkipCounter = DrawSkipMinutes();
    }
}
}
