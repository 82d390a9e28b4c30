#pragma once

#include "Common/Particles/TListParticleOptions.h"

#include <string>

// The full option set of the particle systems: the shared settings of the
// list-based particles plus air drag, the seconds between two births, growth
// per second and the noise scale. The defaults stand until the options are
// linked to a tuning tree.
class TParticleOptions : public TListParticleOptions
{
public:
    // Binds the tuning tree and links prefix + ".ParticleLifeTimeFrom" ...
    // ".WindowWidth" one by one to their values, each link firing at once (a
    // parameter the tree lacks is created with 0).
    void AddParametersToTuningControl(const std::string& prefix, TuningControl* tuning);

    float airDragCoefficient = 0.3f;
    float appearTimeFrom = 0.01f;
    float appearTimeTo = 0.02f;
    float sizeSpeedFrom = 0.0f;
    float sizeSpeedTo = 0.5f;
    float noiseMoveScale = 0.0f;
    // Whether ".WindowWidth" is linked too (systems without a window around the camera leave it out).
    bool windowWidthTuned = true;
};
