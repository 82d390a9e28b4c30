#pragma once

#include <LocalClock.h>

namespace Orbelline3D
{
// Gives a clock a new speed; a paused clock keeps it for when it runs again,
// so that writing the speed every frame does not wake it.
inline void SetClockSpeed(LocalClock& clock, float speed)
{
    if (clock.paused)
        clock.savedSpeed = speed;
    else
        clock.speed = speed;
}
}
