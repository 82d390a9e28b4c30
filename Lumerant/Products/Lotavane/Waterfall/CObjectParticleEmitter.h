#pragma once

#include <CTuningControlListener.h>

#include <OgreVector.h>

#include <string>

namespace Ogre
{
class SceneNode;
}

namespace Lotavane3D
{
struct CSmokeParticle;
struct TParticleOptions;

// Where the waterfall's particles start: along a line across the node (its
// x, within the area radius), each launched along the base direction turned
// about the vertical by its share of the dispersion angle, at the options'
// rates and ranges.
class CObjectParticleEmitter : public CTuningControlListener
{
public:
    // Links prefix + ".EmitterAreaRadius" and ".EmitterDispersionAngle".
    void AddParametersToTuningControl(const std::string& prefix, TuningControl* tuning);
    // The particles due after dt more seconds (the remainder of a due
    // interval is dropped); none until the drawn interval has passed.
    int EmissionCount(float dt);
    void Emit(CSmokeParticle& particle) const;

    const TParticleOptions* options = nullptr;
    Ogre::SceneNode* node = nullptr;
    float areaRadius = 0.0f;
    // Radians.
    float dispersionAngle = 0.0f;
    Ogre::Vector3 baseDirection = Ogre::Vector3::UNIT_Y;
    float accumulator = 0.0f;
    float interval = 0.0f;
    // The pull this system's particles are given ("<group>.Gravity.").
    Ogre::Vector3 gravity = Ogre::Vector3::ZERO;
};
}
