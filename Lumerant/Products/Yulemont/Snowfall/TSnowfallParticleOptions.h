#pragma once

#include "Common/Particles/TParticleOptions.h"

#include <string>

namespace Yulemont3D
{
// The village snowfall's settings: the full particle option set with the
// village's defaults (flakes of 10 to 15 seconds, one every 0.01 to 0.05 s)
// and a gravity added to the vertical speed per second.
class TSnowfallParticleOptions : public TParticleOptions
{
public:
    // Creates the parameters the tree lacks with their defaults, then links them.
    void AddParametersToTuningControl(const std::string& prefix, TuningControl* tuning);

    float gravity = -9.8f;
};
}
