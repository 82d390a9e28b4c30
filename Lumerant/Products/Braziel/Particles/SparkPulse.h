#pragma once

#include <optional>

namespace Braziel3D
{
// The rhythm of one spark system: bursts at random periods, each period a
// pause plus a change time at either end, during which the sparks' life time
// grows after the burst (rising) and shrinks before the next (falling). Two
// pulses hold each other back: one never runs into its end while the other
// fades. The first burst comes on the first step (the period starts at -1).
class SparkPulse
{
public:
    struct Phase
    {
        bool rising = false;
        bool falling = false;
        bool IsFading() const { return rising || falling; }
    };

    // Advances the timer by dt unless the other pulse fades (otherFading) and
    // this one is falling, in which case it holds; before the first burst the
    // stored phase stays as it is. Answers the phase in use this step.
    Phase Advance(float dt, bool otherFading);
    bool IsBurstDue() const { return m_Time > m_Period; }
    // A new period from now: its change time drawn from [changeMin, changeMax),
    // its pause from [0, timeMax) the first time and [timeMin, timeMax) after.
    void Burst(float changeMin, float changeMax, float timeMin, float timeMax);
    // How far the sparks have faded in or out in the phase given (1 full),
    // none while neither rising nor falling.
    std::optional<float> FadeRatio(const Phase& phase) const;

    float GetTime() const { return m_Time; }
    float GetChangeTime() const { return m_ChangeTime; }
    float GetPeriod() const { return m_Period; }
    bool IsBeforeFirstBurst() const { return m_BeforeFirstBurst; }
    const Phase& GetStoredPhase() const { return m_Stored; }

private:
    float m_Time = 0.0f;
    float m_ChangeTime = 0.0f;
    float m_Period = -1.0f;
    bool m_BeforeFirstBurst = true;
    Phase m_Stored;
};
}
