#include "Common/Effects/Steam/CSteamParticleSystem.h"

#include <Common/Particles/ParticleEmission.h>

namespace Wraithmoor3D
{
CSteamParticleSystem::CSteamParticleSystem()
{
    emitter.options = &options;
    list = std::make_unique<CSteamParticleSimpleList>(&emitter, &options, &renderer.atlas,
                                                      CSteamParticleRenderer::kQuads);
    renderer.collection = list.get();
}

CSteamParticleSystem::~CSteamParticleSystem()
{
    renderer.collection = nullptr;
}

float& CSteamParticleSystem::StepAccumulator()
{
    static float seconds = 0.0f;
    return seconds;
}

void CSteamParticleSystem::AddToTuningControl(const std::string& prefix, TuningControl* tuning)
{
    options.AddParametersToTuningControl(prefix, tuning);
    renderer.AddParametersToTuningControl(prefix, tuning);
    emitter.AddToTuningControl(prefix + ".Emitter.", tuning);
}

void CSteamParticleSystem::Update(float frameTime)
{
    if (!emitter.node)
    {
        m_LogOnce("CSteamParticleSystem error: the emitter has no scene node; no steam.");
        return;
    }
    const long steps = ParticleEmission::TakeSteps(StepAccumulator(), frameTime, kStep);
    for (long i = 0; i < steps; ++i)
        list->Update(kStep);
}
}
