#pragma once

#include "Common/Particles/TParticleOptions.h"

#include <OgreVector.h>

#include <string>

namespace Cairnfell3D::Smoke
{
// The smoke's options: the shared particle options (without the snowfall's
// window), how fast the spin speeds up or slows down, how fast the puffs
// grow faster, and the wind they drift in: its direction (normalised when
// used), the speed a puff reaches and how fast it gets there, per second.
// Every option the values file lacks keeps the default below.
class TParticleOptions : public ::TParticleOptions
{
public:
    TParticleOptions() { windowWidthTuned = false; }

    // Creates every option under the prefix with its default, then links them.
    void AddParametersToTuningControl(const std::string& prefix, TuningControl* tuning);

    float sizeAcceleration = 0.0f;
    float angleAcceleration = 0.0f;
    Ogre::Vector3 windDirection = Ogre::Vector3::ZERO;
    float windSpeed = 0.0f;
    float acceleration = 0.0f;
};
}
