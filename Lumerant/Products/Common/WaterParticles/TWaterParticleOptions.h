#pragma once

#include "Common/Particles/TListParticle.h"
#include "Common/Particles/TParticleOptions.h"

#include <string>

class CWaterParticleRenderer;

// What the water emitter hands to a new drop: a particle start and its growth per second.
struct TWaterParticleStart : TListParticleStart
{
    float sizeSpeed = 0.0f;
};

// The water drops' settings on top of the particle options: gravity along Z
// (scene units per second squared), tuning defaults of their own and pairs
// linked together.
class TWaterParticleOptions : public TParticleOptions
{
public:
    // Creates the parameters under the prefix with their defaults and links them.
    void AddParametersToTuningControl(const std::string& prefix, TuningControl* tuning);

    // The linked appear times are multiplied by it.
    float appearTimeFactor = 1.0f;
    float gravity = 0.0f;
    // Its atlas layout limits the cells new drops choose; not owned.
    CWaterParticleRenderer* renderer = nullptr;
};
