#include "Yulemont/Snowfall/CSnowfallParticleSystem.h"

#include "Common/Particles/ParticleEmission.h"
#include "Common/Particles/ParticleQuads.h"

#include <algorithm>

namespace Yulemont3D
{
namespace
{
// One remainder for the process: a snowfall made again goes on from it.
float& Accumulator()
{
    static float accumulated = 0.0f;
    return accumulated;
}
}

CSnowfallParticleSystem::CSnowfallParticleSystem()
{
    emitter.options = &options;
    m_Particles.reserve(CSnowfallParticleRenderer::kQuads);
}

CSnowfallParticleSystem::~CSnowfallParticleSystem()
{
    renderer.DestroyGeometry();
}

void CSnowfallParticleSystem::AddToTuningControl(const std::string& prefix, TuningControl* tuning)
{
    options.AddParametersToTuningControl(prefix, tuning);
    renderer.AddParametersToTuningControl(prefix, tuning);
    emitter.AddToTuningControl(prefix + ".Emitter.", tuning);
}

float CSnowfallParticleSystem::StepRemainder()
{
    return Accumulator();
}

long CSnowfallParticleSystem::Update(float dt)
{
    const long steps = ParticleEmission::TakeSteps(Accumulator(), dt, kStep);
    for (long i = 0; i < steps; ++i)
        Step(kStep);
    return steps;
}

void CSnowfallParticleSystem::Step(float step)
{
    const size_t dead = static_cast<size_t>(
        std::count_if(m_Particles.begin(), m_Particles.end(), [](const TSnowfallParticle& p) { return p.dead; }));
    const int room = static_cast<int>(CSnowfallParticleRenderer::kQuads - m_Particles.size() + dead);
    const int births = room > 0 ? emitter.Count(step, room) : 0;
    ParticleQuads::StepParticleList(m_Particles, births, step, [this](TSnowfallParticle& particle) {
        TListParticleStart start;
        emitter.Emit(start);
        particle.Init(start, &options, renderer.atlas);
    });
}
}
