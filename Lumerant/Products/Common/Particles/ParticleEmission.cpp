#include "Common/Particles/ParticleEmission.h"

#include <RandomGenerators.h>

#include <algorithm>
#include <cmath>

namespace ParticleEmission
{
int Count(float& accumulated, float& interval, float dt, float appearFrom, float appearTo, int limit)
{
    const float until = accumulated + dt;
    if (until <= interval)
    {
        accumulated = until;
        return 0;
    }
    int count = 0;
    do
    {
        accumulated += interval;
        ++count;
        interval = std::max(RandomFloat(appearFrom, appearTo), kShortestInterval);
    } while (accumulated < until && count < limit);
    accumulated = 0.0f;
    return count;
}

long TakeSteps(float& accumulated, float dt, float step)
{
    accumulated += dt;
    const long steps = static_cast<long>(std::floor(accumulated / step + 1e-3f));
    if (steps <= 0)
        return 0;
    accumulated = std::max(accumulated - static_cast<float>(steps) * step, 0.0f);
    return steps;
}
}
