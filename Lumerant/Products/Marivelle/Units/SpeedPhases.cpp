#include "Marivelle/Units/SpeedPhases.h"

#include <RandomGenerators.h>

#include <algorithm>

namespace Marivelle3D
{
void SpeedPhases::DrawStartingPhase()
{
    if (RandomFloat(0.0f, 1.0f) > 0.5f)
    {
        accelerationTimeLeft = RandomFloat(accelerationTimeMin, accelerationTimeMax);
        decelerationTimeLeft = 0.0f;
    }
    else
    {
        decelerationTimeLeft = RandomFloat(decelerationTimeMin, decelerationTimeMax);
        accelerationTimeLeft = 0.0f;
    }
}

SpeedPhases::Phase SpeedPhases::Advance(float dt, float& speed)
{
    Phase phase = Phase::Steady;
    if (accelerationTimeLeft > 0.0f)
    {
        phase = Phase::Accelerating;
        accelerationTimeLeft -= dt;
        speed += dt * acceleration;
        if (accelerationTimeLeft <= 0.0f)
            decelerationTimeLeft = RandomFloat(decelerationTimeMin, decelerationTimeMax);
    }
    else if (decelerationTimeLeft > 0.0f)
    {
        phase = Phase::Decelerating;
        decelerationTimeLeft -= dt;
        speed -= dt * deceleration;
        if (decelerationTimeLeft <= 0.0f)
            accelerationTimeLeft = RandomFloat(accelerationTimeMin, accelerationTimeMax);
    }
    speed = std::min(speed, maxSpeed);
    speed = std::max(speed, minSpeed);
    return phase;
}

float SpeedPhases::Ratio(float speed) const
{
    const float range = maxSpeed - minSpeed;
    return range > 0.0f ? (speed - minSpeed) / range : 0.0f;
}
}
