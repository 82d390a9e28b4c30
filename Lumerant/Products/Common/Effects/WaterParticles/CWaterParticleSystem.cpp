#include "Common/Effects/WaterParticles/CWaterParticleSystem.h"

#include "Common/Effects/WaterParticles/CWaterParticleSimpleList.h"

#include <cmath>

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
    float& accumulated = StepAccumulator();
    accumulated += dt;
    const float rest = std::fmod(accumulated, kStep);
    // The stepped time is a whole number of steps: rounded, not cut, so that
    // float error does not lose a step.
    const long steps = std::lround((accumulated - rest) / kStep);
    accumulated = rest;
    for (long i = 0; i < steps; ++i)
        collection->Update(kStep);
}
