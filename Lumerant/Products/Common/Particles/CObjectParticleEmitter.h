#pragma once

#include <CTuningControlListener.h>

#include <OgrePrerequisites.h>
#include <OgreVector.h>

#include <string>

class TParticleOptions;
struct TParticle;

// Births particles on a horizontal disc around a scene node: at a random
// bearing and distance (uniform in distance, so denser near the centre),
// moving along the direction's Z and outwards on the same bearing by the
// dispersion radius, at a speed, size, angle and turn from the options'
// ranges. Timing follows the options' appear times (ParticleEmission).
class CObjectParticleEmitter : public CTuningControlListener
{
public:
    // Births per update at most.
    static constexpr int kMaxBirths = 20000;

    // Links prefix + ".EmitterAreaRadius" and ".EmitterDispersionRadius".
    void AddParametersToTuningControl(const std::string& prefix, TuningControl* tuning);
    // The particles due in dt seconds, at most limit; none while stopped.
    int EmissionCount(float dt, int limit = kMaxBirths);
    // Places and launches a new particle; draws, in this order: bearing,
    // distance, size, growth, the two dispersion shares, speed, angle, turn.
    void Emit(TParticle& particle) const;

    const TParticleOptions* options = nullptr;
    // World position of its centre; without a node the disc lies at the origin.
    Ogre::SceneNode* node = nullptr;
    // Only the Z component is used.
    Ogre::Vector3 direction = Ogre::Vector3::UNIT_Z;
    float areaRadius = 0.0f;
    float dispersionRadius = 0.0f;
    float accumulated = 0.0f;
    float interval = 0.0f;
    bool stopped = false;
};
