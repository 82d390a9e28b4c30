#include "Orbelline/Planes/PlaneClock.h"

#include <CGlobalTimer.h>

namespace Orbelline3D
{
void PlaneClock::Advance()
{
    const CGlobalTimer* timer = CGlobalTimer::getSingletonPtr();
    if (!timer)
        return;
    if (!started)
    {
        last = timer->total;
        started = true;
    }
    time += (timer->total - last) * rate;
    last = timer->total;
}

void PlaneClock::Reset()
{
    started = false;
    time = 0.0;
    rate = 1.0;
    if (const CGlobalTimer* timer = CGlobalTimer::getSingletonPtr())
    {
        last = timer->total;
        started = true;
    }
}
}
