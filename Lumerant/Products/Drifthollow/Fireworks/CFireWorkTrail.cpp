#include "Drifthollow/Fireworks/CFireWorkTrail.h"

void CFireWorkTrail::Init(Ogre::SceneManager* sceneManager, TuningControl* tuning, const std::string& textureName,
                          const std::string& prefix)
{
    SetUpRenderer(sceneManager, textureName);
    options.AddParametersToTuningControl(prefix, tuning);
}

void CFireWorkTrail::Update()
{
    if (!renderer.enabled)
        return;
    const float dt = FrameStep();
    for (size_t pending = emitter.pendingPositions.size(); pending > 0; --pending)
        Spawn(emitter.EmitOne());
    StepParticles(dt);
}
