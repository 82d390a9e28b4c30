#pragma once

#include <CTuningControlListener.h>
#include <LocalClock.h>

#include <OgrePrerequisites.h>
#include <OgreVector.h>

#include <string>

namespace Cairnfell3D::Smoke
{
class TParticleOptions;
struct CSmokeParticle;

// Births smoke puffs on a horizontal disc around a scene node, one interval
// of the options' appear times after another, each puff coloured by the
// emitter's colour and a noise of the emitter's own clock. With an active
// and an inactive time it smokes in bursts: the phases alternate by the
// engine clock (so a phase changes at most once a frame), each lengthened
// or shortened by up to the inaccuracy. Render thread.
class CObjectParticleEmitter : public CTuningControlListener
{
public:
    // The fixed step the system takes.
    static constexpr float kStep = 0.01f;

    // prefix + ".AreaRadius", ".DispersionRadius", ".Color.r/g/b" (1 each),
    // ".ColorNoiseStrength", ".ActiveTime", ".InactiveTime", ".TimerInacuracy".
    void AddParametersToTuningControl(const std::string& prefix, TuningControl* tuning);
    // The puffs due in one step, at most room (none in a pause).
    int EmissionCount(float step);
    void Emit(CSmokeParticle& particle);

    // Only its z enters the direction.
    Ogre::Vector3 axis = Ogre::Vector3::UNIT_Z;
    float nextInterval = 0.0f;
    Ogre::SceneNode* node = nullptr;
    const TParticleOptions* options = nullptr;
    float areaRadius = 0.0f;
    float dispersionRadius = 0.0f;
    float accumulatedTime = 0.0f;
    bool inactive = false;
    Ogre::Vector3 color = Ogre::Vector3::UNIT_SCALE;
    float colorNoiseStrength = 0.0f;
    float activeTime = 0.0f;
    float inactiveTime = 0.0f;
    float timerInaccuracy = 0.0f;
    // Set by the system before each step: how many more puffs its mesh holds.
    int room = 0;

private:
    // Advances the bursts; true while the emitter pauses.
    bool Pausing();

    LocalClock m_ColourClock;
    LocalClock m_PhaseClock;
};
}
