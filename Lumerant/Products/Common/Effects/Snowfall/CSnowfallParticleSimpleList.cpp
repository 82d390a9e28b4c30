#include "Common/Effects/Snowfall/CSnowfallParticleSimpleList.h"

#include "Common/Effects/Snowfall/FlakeQuads.h"
#include "Common/Effects/Snowfall/CSnowfallParticleEmitter.h"
#include "Common/Effects/Snowfall/CSnowfallParticleRenderer.h"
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
    // As ParticleQuads::StepParticleList, but only the flakes that the fill
    // draws (the first live ones, up to its room) get their drawn state; the
    // dead ones wait for their birth, which sets all of a flake.
    const Ogre::Vector3 centre = SnowfallCentre();
    size_t drawn = 0;
    for (TSnowfallParticle& particle : m_Particles)
    {
        if (particle.dead)
        {
            if (births == 0)
                continue;
            spawn(particle);
            --births;
        }
        else if (drawn < CSnowfallParticleRenderer::kQuads)
        {
            particle.Update(dt, centre);
        }
        else
        {
            particle.Advance(dt);
        }
        drawn += particle.dead ? 0 : 1;
    }
    for (; births > 0; --births)
    {
        m_Particles.emplace_back();
        spawn(m_Particles.back());
    }
}

size_t CSnowfallParticleSimpleList::Render(Ogre::HardwareVertexBuffer& buffer)
{
    return Snow::FillFlakeQuads(m_Particles, buffer);
}
}
