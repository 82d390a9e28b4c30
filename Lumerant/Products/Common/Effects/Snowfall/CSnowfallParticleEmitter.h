#pragma once

#include <CTuningControlListener.h>

#include <OgreVector.h>

#include <string>

namespace Snow
{
class TSnowfallParticleOptions;
struct TSnowfallParticleStart;

// Makes new flakes on the horizontal square of the window width around the
// origin at the top level, falling along the direction's Z spread sideways by
// the dispersion radius.
class CSnowfallParticleEmitter : public CTuningControlListener
{
public:
    // Links prefix + ".EmitterDispersionRadius" (no default: reads 0 when undefined).
    void AddToTuningControl(const std::string& prefix, TuningControl* tuning);
    void Emit(TSnowfallParticleStart& start) const;

    // Only the Z component is used.
    Ogre::Vector3 direction = Ogre::Vector3(0.0f, 0.0f, -1.0f);
    // Seconds not yet turned into flakes.
    float emissionRemainder = 0.0f;
    const TSnowfallParticleOptions* options = nullptr;
    float dispersionRadius = 0.0f;
};
}
