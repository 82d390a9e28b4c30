#pragma once

#include <LocalClock.h>

// The private clock of the timed node modifiers: own seconds that run at
// m_Clock.speed times the engine clock (CGlobalTimer), from its reading at
// construction, or at the first step when the engine clock did not exist yet.
class CTimedModifier
{
public:
    LocalClock m_Clock;

protected:
    // Advances the clock by the engine time since the last step; answers the own time.
    float StepClock()
    {
        m_Clock.Advance();
        return m_Clock.elapsed;
    }
};
