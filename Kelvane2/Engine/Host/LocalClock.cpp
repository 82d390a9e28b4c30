#include "LocalClock.h"

#include "CGlobalTimer.h"

LocalClock::LocalClock()
{
    Resample();
}

void LocalClock::Resample()
{
    CGlobalTimer* clock = CGlobalTimer::getSingletonPtr();
    sampled = clock != nullptr;
    if (clock)
        lastGlobal = clock->total;
}

void LocalClock::Advance()
{
    CGlobalTimer* clock = CGlobalTimer::getSingletonPtr();
    if (!clock)
        return;
    if (!sampled)
    {
        lastGlobal = clock->total;
        sampled = true;
    }
    elapsed += static_cast<float>((clock->total - lastGlobal) * speed);
    lastGlobal = clock->total;
}

void LocalClock::Restart(float value)
{
    elapsed = value;
    // Without the engine clock there is no time to start from: the first
    // Advance once it exists takes one.
    Resample();
}

void LocalClock::Restart(float value, float newSpeed)
{
    Restart(value);
    speed = newSpeed;
}

void LocalClock::Pause()
{
    if (paused && speed == 0.0f)
        return;
    savedSpeed = speed;
    speed = 0.0f;
    paused = true;
}

void LocalClock::Resume()
{
    if (!paused)
        return;
    speed = savedSpeed;
    paused = false;
    Resample();
}
