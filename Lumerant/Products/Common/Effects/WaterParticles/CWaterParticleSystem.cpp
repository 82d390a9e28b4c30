#include "Common/Effects/WaterParticles/CWaterParticleSystem.h"

#include "Common/Effects/WaterParticles/CWaterParticleSimpleList.h"

#include <Common/Particles/ParticleEmission.h>

CWaterParticleSystem::CWaterParticleSystem()
{
    options.renderer = &renderer;
    emitter.options = &options;
    collection = std::make_unique<CWaterParticleSimpleList>(&emitter, &options, &renderer);
    renderer.collection = collection.get();
}

CWaterParticleSystem::~CWaterParticleSystem()
{
    renderer.collection = nullptr;
    collection.reset();
}

float& CWaterParticleSystem::StepAccumulator()
{
    static float seconds = 0.0f;
    return seconds;
}

void CWaterParticleSystem::AddToTuningControl(const std::string& prefix, TuningControl* tuning)
{
    options.AddParametersToTuningControl(prefix, tuning);
    renderer.AddParametersToTuningControl(prefix, tuning);
    emitter.AddToTuningControl(prefix + ".Emitter.", tuning);
}

void CWaterParticleSystem::Update(float dt)
{
    const long steps = ParticleEmission::TakeSteps(StepAccumulator(), dt, kStep);
    for (long i = 0; i < steps; ++i)
        collection->Update(kStep);
}
