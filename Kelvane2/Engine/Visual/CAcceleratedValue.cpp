#include "CAcceleratedValue.h"

#include <algorithm>
#include <cmath>

namespace
{
float SignOf(float difference)
{
    return difference >= 0.0f ? 1.0f : -1.0f;
}
}

void CAcceleratedValue::PlanSegments(float from, float speed, float to)
{
    const float distance = std::fabs(to - from);
    const float sign = SignOf(to - from);
    const float stopping = std::fabs(speed * speed / (2.0f * Deceleration));
    if (distance <= stopping)
    {
        m_Segments.push_back({Decelerate, std::fabs(speed) / Deceleration, sign});
        return;
    }
    const float fullProfile = std::fabs((MaxSpeed * MaxSpeed - speed * speed) / (2.0f * Acceleration)) +
                              std::fabs(MaxSpeed * MaxSpeed / (2.0f * Deceleration));
    if (distance > fullProfile)
    {
        m_Segments.push_back({Accelerate, std::fabs(MaxSpeed - speed) / Acceleration, sign});
        m_Segments.push_back({Cruise, std::max((distance - fullProfile) / MaxSpeed, 0.0f), sign});
        m_Segments.push_back({Decelerate, std::fabs(MaxSpeed) / Deceleration, sign});
        return;
    }
    // No room to cruise: accelerate to the peak speed from which braking ends on the target.
    const float peak = std::sqrt((2.0f * distance * Acceleration + speed * speed) / (Acceleration / Deceleration + 1.0f));
    m_Segments.push_back({Accelerate, std::fabs(peak - speed) / Acceleration, sign});
    m_Segments.push_back({Decelerate, peak / Deceleration, sign});
}

void CAcceleratedValue::SetTarget(float target)
{
    if (target == m_Target)
        return;
    m_Target = target;
    m_Elapsed = 0.0f;
    m_Segments.clear();
    if (Speed == 0.0f)
    {
        PlanSegments(Value, 0.0f, target);
        return;
    }
    const float stopping = std::fabs(Speed * Speed / (2.0f * Deceleration));
    if (stopping < std::fabs(target - Value) && m_Direction == SignOf(target - Value))
    {
        PlanSegments(Value, Speed, target);
        return;
    }
    const float stop = Value + stopping * m_Direction;
    PlanSegments(Value, Speed, stop);
    PlanSegments(stop, 0.0f, target);
}

void CAcceleratedValue::Stop()
{
    Speed = 0.0f;
    m_Segments.clear();
    m_Elapsed = 0.0f;
    m_Target = Value;
}

void CAcceleratedValue::Update(float timeStep)
{
    while (timeStep != 0.0f && !m_Segments.empty())
    {
        const Segment segment = m_Segments.front();
        float step;
        if (segment.Duration > m_Elapsed + timeStep)
        {
            step = timeStep;
            m_Elapsed += timeStep;
            timeStep = 0.0f;
        }
        else
        {
            step = segment.Duration - m_Elapsed;
            m_Elapsed = 0.0f;
            m_Segments.pop_front();
            timeStep = std::max(timeStep - step, 0.0f);
        }
        m_Direction = segment.Direction;
        switch (segment.Kind)
        {
        case Accelerate:
            Speed = std::min(Speed + step * Acceleration, MaxSpeed);
            break;
        case Decelerate:
            Speed = std::max(std::min(Speed - step * Deceleration, MaxSpeed), 0.0f);
            break;
        case Cruise:
            break;
        }
        // The value advances with the speed reached at the end of the step.
        Value += Speed * m_Direction * step;
    }
}
