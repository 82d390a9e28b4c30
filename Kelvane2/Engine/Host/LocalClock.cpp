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
    if (CGlobalTimer* clock = CGlobalTimer::getSingletonPtr())
        lastGlobal = clock->total;
    sampled = true;
}
