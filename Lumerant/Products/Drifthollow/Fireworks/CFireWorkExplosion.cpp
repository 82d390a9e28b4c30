#include "Drifthollow/Fireworks/CFireWorkExplosion.h"

#include "Drifthollow/Fireworks/SFireWorkExplosionType.h"

void CFireWorkExplosion::Init(Ogre::SceneManager* sceneManager, TuningControl* tuning,
                              const SFireWorkExplosionType* explosionType)
{
    type = explosionType;
    SetUpRenderer(sceneManager, type->textureName);
    options.AddParametersToTuningControl(type->particlesPrefix, tuning);
}

void CFireWorkExplosion::Update()
{
    if (!renderer.enabled)
        return;
    const float dt = FrameStep();
    const int count = emitter.Update(dt, renderer.Room());
    for (int i = 0; i < count; ++i)
        Spawn(emitter.EmitOne());
    StepParticles(dt);
}
