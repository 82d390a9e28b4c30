#pragma once

#include "Common/Particles/TListParticleOptions.h"

#include <cstdint>
#include <string>

namespace Snow
{
class CSnowfallParticleRenderer;

// The snowfall's settings on top of the shared particle settings: the
// emission rate and the levels where flakes are born (top) and below which
// they start again at the top (heights along Z, scene units).
class TSnowfallParticleOptions : public TListParticleOptions
{
public:
    // Creates the parameters under the prefix with their defaults and links them.
    void AddParametersToTuningControl(const std::string& prefix, TuningControl* tuning);

    int32_t particlesPerSecond = 100;
    // Unset until linked; nothing is drawn before the snowfall is set up.
    float topLevel = 0.0f;
    float bottomLevel = 0.0f;
    // The linked rate is divided by it.
    float emissionDivisor = 1.0f;
    // Its atlas layout limits the cells new flakes choose; not owned.
    CSnowfallParticleRenderer* renderer = nullptr;
};
}
