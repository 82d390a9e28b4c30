#include "Common/Effects/Snowfall/CSnowfallParticleSimpleList.h"

#include "Common/Effects/Snowfall/FlakeQuads.h"
#include "Common/Particles/ParticleQuads.h"
#include "Common/Effects/Snowfall/CSnowfallParticleEmitter.h"
#include "Common/Effects/Snowfall/TSnowfallParticleOptions.h"

#include <algorithm>
#include <cmath>

namespace Snow
{
CSnowfallParticleSimpleList::CSnowfallParticleSimpleList(CSnowfallParticleEmitter* emitter,
                                                         TSnowfallParticleOptions* options)
    : m_Emitter(emitter)
    , m_Options(options)
{
}

void CSnowfallParticleSimpleList::Update(float dt)
{
    float remainder = m_Emitter->emissionRemainder + dt;
    const int perSecond = m_Options->particlesPerSecond;
    int births = 0;
    if (perSecond > 0)
    {
        births = static_cast<int>(std::trunc(static_cast<float>(perSecond) * remainder));
        remainder -= static_cast<float>(births) / static_cast<float>(perSecond);
    }
    else
    {
        remainder = 0.0f;
    }
    m_Emitter->emissionRemainder = remainder;

    const auto spawn = [this](TSnowfallParticle& particle) {
        TSnowfallParticleStart start;
        m_Emitter->Emit(start);
        particle.Init(start, m_Options);
    };
    ParticleQuads::StepParticleList(m_Particles, births, dt, spawn, SnowfallCentre());
}

size_t CSnowfallParticleSimpleList::Render(Ogre::HardwareVertexBuffer& buffer)
{
    return Snow::FillFlakeQuads(m_Particles, buffer);
}
}
