#pragma once

#include "CAnimationCommand.h"

#include <LocalClock.h>

// Waits a time drawn at each start, uniformly between the minimum and the
// maximum seconds, on a clock of its own (engine time).
class CAnimationCommandWait : public CAnimationCommand
{
public:
    CAnimationCommandWait(float minimumSeconds, float maximumSeconds);

    int GetNextIndex() override { return -1; }
    bool IsFinished() override;
    void Start(Object* object) override;
    std::string ToString() override;

    float GetDuration() const { return m_Duration; }

private:
    LocalClock m_Clock;
    float m_Duration = 0.0f;
    float m_Minimum;
    float m_Maximum;
};
