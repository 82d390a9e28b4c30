#pragma once

#include "Drifthollow/Fireworks/CFireWorkParticleSystem.h"
#include "Drifthollow/Fireworks/CFireWorkTrailEmitter.h"

class TuningControl;

// The smoke that all rockets of a firework leave behind: one puff per place
// a rocket handed in, in one particle system. Render thread.
class CFireWorkTrail : public CFireWorkParticleSystem
{
public:
    CFireWorkTrail() { emitter.options = &options; }

    // Loads the texture, enables the renderer and links the options under the prefix.
    void Init(Ogre::SceneManager* sceneManager, TuningControl* tuning, const std::string& textureName,
              const std::string& prefix);
    // After the rockets moved: a puff per pending place (the last first) as
    // far as the renderer has room, the other places dropped, then every puff
    // steps, the live ones are drawn and the dead freed. Nothing while the
    // renderer is not enabled.
    void Update();

    CFireWorkTrailEmitter emitter;
};
