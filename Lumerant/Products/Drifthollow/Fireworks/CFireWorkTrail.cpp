#include "Drifthollow/Fireworks/CFireWorkTrail.h"

#include <algorithm>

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
    for (size_t puffs = std::min(emitter.pendingPositions.size(), renderer.Room()); puffs > 0; --puffs)
        Spawn(emitter.EmitOne());
    emitter.pendingPositions.clear();
    StepParticles(dt);
}
