#pragma once

#include "Common/Particles/TListParticle.h"
#include "Common/Particles/TListParticleOptions.h"

#include <string>

class CWaterParticleRenderer;

// What the water emitter hands to a new drop: a particle start and its growth per second.
struct TWaterParticleStart : TListParticleStart
{
    float sizeSpeed = 0.0f;
};

// The water drops' settings on top of the shared particle settings: air
// drag, the seconds between two drops, growth per second and gravity along Z
// (scene units per second squared).
class TWaterParticleOptions : public TListParticleOptions
{
public:
    // Creates the parameters under the prefix with their defaults and links them.
    void AddParametersToTuningControl(const std::string& prefix, TuningControl* tuning);

    float airDragCoefficient = 0.3f;
    float appearTimeFrom = 0.01f;
    float appearTimeTo = 0.02f;
    float sizeSpeedFrom = 0.0f;
    float sizeSpeedTo = 0.5f;
    float noiseMoveScale = 0.0f;
    // The linked appear times are multiplied by it.
    float appearTimeFactor = 1.0f;
    float gravity = 0.0f;
    // Its atlas layout limits the cells new drops choose; not owned.
    CWaterParticleRenderer* renderer = nullptr;
};
