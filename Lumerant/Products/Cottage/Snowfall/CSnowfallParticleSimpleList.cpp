#include "Cottage/Snowfall/CSnowfallParticleSimpleList.h"

#include "Cottage/Snowfall/CSnowfallParticleEmitter.h"
#include "Cottage/Snowfall/FlakeSight.h"
#include "Cottage/Snowfall/SnowfallStepShared.h"

#include "Common/Effects/Snowfall/TSnowfallParticle.h"
#include "Common/Effects/Snowfall/FlakeQuads.h"
#include "Common/Particles/ParticleQuads.h"

#include <algorithm>

namespace Cottage3D
{
CSnowfallParticleSimpleList::CSnowfallParticleSimpleList(CSnowfallParticleEmitter* emitter,
                                                         TSnowfallParticleOptions* options)
    : m_Emitter(emitter)
    , m_Options(options)
{
}

void CSnowfallParticleSimpleList::Update(float dt)
{
    int births = m_Emitter->GetEmitCount(dt);
    const auto deadSlots = static_cast<size_t>(
        std::count_if(m_Particles.begin(), m_Particles.end(), [](const TSnowfallParticle& p) { return p.dead; }));
    births = static_cast<int>(std::min<size_t>(static_cast<size_t>(births), deadSlots + kMaxSlots - m_Particles.size()));
    const auto spawn = [this](TSnowfallParticle& particle) {
        TListParticleStart start;
        m_Emitter->EmitParticle(start);
        particle.Init(start, m_Options);
    };
    ParticleQuads::StepParticleList(m_Particles, births, dt, spawn,
                                    SnowfallStepShared(Snow::SnowfallCentre(), *m_Options));
}

size_t CSnowfallParticleSimpleList::Render(Ogre::HardwareVertexBuffer& buffer)
{
    // Flakes behind the snowfall camera draw no pixel.
    const FlakeSight sight(Snow::SnowfallCamera());
    return Snow::FillFlakeQuads(m_Particles, buffer, [&sight](const TSnowfallParticle& flake) {
        return sight.MayShow(flake.renderPosition, flake.size);
    });
}
}
