#pragma once

#include "Orbelline/Animation/ClockSpeed.h"

#include <LocalClock.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace Orbelline3D
{
// A value eased from one end to the other over a duration of its own clock.
// The clock is made paused; Start runs it from 0. The owner calls Update once
// a frame on the render thread and reads the value it returns; the callbacks
// run inside SetValue, Start and Update.
template <typename T>
class CAnimatedValue
{
public:
    enum Easing
    {
        kLinear = 0,
        kQuadratic = 1,
        kSine = 2,
        kCosine = 3,
        kCustom = 4,
    };

    // After each step with the value and the eased progress; false ends the
    // animation at its target at once.
    using UpdateCallback = std::function<bool(T& value, float progress)>;
    using ValueCallback = std::function<void(T& value)>;

    CAnimatedValue()
    {
        m_Clock.speed = 0.0f;
        m_Clock.savedSpeed = 1.0f;
        m_Clock.paused = true;
    }
    virtual ~CAnimatedValue() = default;

    // Ends a running animation (the finish callback sees its target), then
    // holds v as both ends.
    void SetValue(const T& v)
    {
        m_Progress = 1.0f;
        m_Current = TargetEnd();
        if (m_OnFinish)
            m_OnFinish(m_Current);
        m_To = v;
        m_Current = v;
        if (m_OnUpdate)
            m_OnUpdate(m_Current, 1.0f);
    }

    // Runs from from to to over duration seconds of the value's clock.
    void Start(const T& from, const T& to, float duration)
    {
        m_From = from;
        m_To = to;
        m_Duration = duration;
        m_Reversed = false;
        m_Clock.Restart(0.0f);
        m_Clock.Resume();
        m_Current = StartEnd();
        m_Progress = 0.0f;
        if (m_OnStart)
            m_OnStart(m_Current);
    }

    // One step; returns the current value. A clock at rest (|speed| at most
    // 0.001) or a finished animation leave the value as it is.
    T Update()
    {
        if (std::fabs(m_Clock.speed) <= 0.001f || m_Progress > 0.999f)
            return m_Current;
        m_Clock.Advance();
        const float p = m_Clock.elapsed / m_Duration;
        if (p > 0.999f)
        {
            m_Progress = 1.0f;
            m_Current = TargetEnd();
            if (m_OnUpdate)
                m_OnUpdate(m_Current, 1.0f);
            if (m_OnFinish)
                m_OnFinish(m_Current);
            return m_Current;
        }
        m_Progress = std::clamp(Ease(p), 0.0f, 1.0f);
        m_Current = StartEnd() * (1.0f - m_Progress) + TargetEnd() * m_Progress;
        if (m_Progress > 0.999f)
            Finish();
        if (m_OnUpdate && !m_OnUpdate(m_Current, m_Progress))
            Finish();
        return m_Current;
    }

    // Sets the clock's speed; a paused clock keeps it for when it runs again.
    void SetSpeed(float speed) { SetClockSpeed(m_Clock, speed); }
    void Pause() { m_Clock.Pause(); }
    void Resume() { m_Clock.Resume(); }

    void SetEasing(int easing) { m_Easing = easing; }
    void SetCustomEasing(const std::function<float(float)>& easing) { m_CustomEasing = easing; }
    void SetReversed(bool reversed) { m_Reversed = reversed; }
    void SetOnUpdate(const UpdateCallback& callback) { m_OnUpdate = callback; }
    void SetOnStart(const ValueCallback& callback) { m_OnStart = callback; }
    void SetOnFinish(const ValueCallback& callback) { m_OnFinish = callback; }

    const T& GetValue() const { return m_Current; }
    float GetProgress() const { return m_Progress; }
    float GetDuration() const { return m_Duration; }
    const LocalClock& GetClock() const { return m_Clock; }

private:
    const T& StartEnd() const { return m_Reversed ? m_To : m_From; }
    const T& TargetEnd() const { return m_Reversed ? m_From : m_To; }

    void Finish()
    {
        m_Progress = 1.0f;
        m_Current = TargetEnd();
        if (m_OnFinish)
            m_OnFinish(m_Current);
    }

    float Ease(float p) const
    {
        switch (m_Easing)
        {
        case kQuadratic:
            return p * p;
        case kSine:
            return std::sin(p * 1.5707964f);
        case kCosine:
            return 0.5f - 0.5f * std::cos(3.1415927f * p);
        case kCustom:
            return m_CustomEasing ? m_CustomEasing(p) : p;
        default:
            return p;
        }
    }

    T m_From{};
    T m_To{};
    T m_Current{};
    LocalClock m_Clock;
    float m_Duration = 1.0f;
    float m_Progress = 0.0f;
    bool m_Reversed = false;
    int m_Easing = kLinear;
    std::function<float(float)> m_CustomEasing;
    UpdateCallback m_OnUpdate;
    ValueCallback m_OnStart;
    ValueCallback m_OnFinish;
};
}
