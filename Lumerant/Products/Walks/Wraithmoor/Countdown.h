#pragma once

#include <CTimedModifier.h>

namespace Wraithmoor3D
{
// A value that falls by the engine time that passes (a timed modifier at
// rate -1): it holds 0 until restarted, then counts down from the duration
// and on below 0 while nobody restarts it.
class Countdown : public CTimedModifier
{
public:
    Countdown() { m_Clock.speed = -1.0f; }

    // Subtracts the engine time since the last advance; answers the value.
    float Advance() { return StepClock(); }
    void Restart(float duration) { m_Clock.Restart(duration, -1.0f); }
    float Value() const { return m_Clock.elapsed; }
};
}
