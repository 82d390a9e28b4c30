#pragma once

#include "Common/Particles/TParticleOptions.h"

#include <OgreVector.h>

#include <string>

namespace Vantscroft3D
{
// The chimney smoke's options: the shared particle options (without the
// snowfall's window) and the wind the puffs drift in: its direction
// (normalised when used), the speed a puff reaches and how fast it gets
// there, per second. The pull of gravitation is one vector of the scene that
// every smoke system reads.
class TParticleOptions : public ::TParticleOptions
{
public:
    TParticleOptions() { windowWidthTuned = false; }

    // Links the shared options under the prefix, then ".ParticleWindDirectionX",
    // "Y", "Z", ".ParticleWindSpeed" and ".ParticleAcceleration".
    void AddParametersToTuningControl(const std::string& prefix, TuningControl* tuning);

    Ogre::Vector3 windDirection = Ogre::Vector3::ZERO;
    float windSpeed = 0.0f;
    float acceleration = 0.0f;
    // The scene's gravitation; none when null. Not owned.
    const Ogre::Vector3* gravitation = nullptr;
};
}
