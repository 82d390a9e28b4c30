#pragma once

#include "Common/Particles/TListParticleOptions.h"

#include <cstdint>
#include <string>

namespace Cottage3D
{
class CSnowfallParticleRenderer;

// The cottage snowfall's settings on top of the shared particle settings:
// the emission rate (divided by the rate divisor as it is set) and the values
// the flakes keep without using them (air drag, size speed, noise scale).
class TSnowfallParticleOptions : public TListParticleOptions
{
public:
    // Creates the parameters under the prefix with their defaults and links them.
    void AddParametersToTuningControl(const std::string& prefix, TuningControl* tuning);

    float airDragCoefficient = 0.0f;
    int32_t particlesPerSecond = 100;
    float sizeSpeedFrom = 0.0f;
    float sizeSpeedTo = 0.0f;
    float noiseMoveScale = 0.0f;
    float rateDivisor = 1.0f;
    // Its atlas layout limits the cells new flakes choose; not owned.
    CSnowfallParticleRenderer* renderer = nullptr;
};
}
