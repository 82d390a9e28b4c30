#include "LocalClock.h"

#include "CGlobalTimer.h"

LocalClock::LocalClock()
{
    if (CGlobalTimer* clock = CGlobalTimer::getSingletonPtr())
    {
        lastGlobal = clock->total;
        sampled = true;
    }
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

void LocalClock::Restart()
{
    elapsed = 0.0f;
    // Without the engine clock there is no time to start from: the first
    // Advance once it exists takes one.
    if (CGlobalTimer* clock = CGlobalTimer::getSingletonPtr())
    {
        lastGlobal = clock->total;
        sampled = true;
    }
}
