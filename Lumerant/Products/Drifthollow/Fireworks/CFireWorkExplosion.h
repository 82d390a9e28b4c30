#pragma once

#include "Drifthollow/Fireworks/CFireWorkFragmentEmitter.h"
#include "Drifthollow/Fireworks/CFireWorkParticleSystem.h"

class TuningControl;
struct SFireWorkExplosionType;
namespace OgreBASS
{
class CSound;
}

// One explosion slot of a firework: a particle system of sparks fed by the
// fragment emitter, of one explosion type. The firework arms the emitter and
// activates the slot at each burst; the slot burns until its last spark is
// gone. Render thread.
class CFireWorkExplosion : public CFireWorkParticleSystem
{
public:
    CFireWorkExplosion() { emitter.options = &options; }

    // Keeps the type, loads its texture, enables the renderer and links the
    // options under the type's particles prefix.
    void Init(Ogre::SceneManager* sceneManager, TuningControl* tuning, const SFireWorkExplosionType* explosionType);
    // The sparks due this frame, no more than the renderer has room for,
    // then every spark steps, the live ones are drawn and the dead freed.
    // Nothing while the renderer is not enabled.
    void Update();

    CFireWorkFragmentEmitter emitter;
    bool active = false;
    const SFireWorkExplosionType* type = nullptr;
    // The burst's sound, not owned; null when silent.
    OgreBASS::CSound* sound = nullptr;
};
