#include "Common/Effects/Snowfall/CSnowfallParticleSimpleList.h"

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

    ParticleQuads::StepParticleList(m_Particles, births, dt, [this](TSnowfallParticle& particle) {
        TSnowfallParticleStart start;
        m_Emitter->Emit(start);
        particle.Init(start, m_Options);
    });
}

void CSnowfallParticleSimpleList::Render(Ogre::HardwareVertexBuffer& buffer)
{
    // The flakes' atlas is always read as 2 x 2: larger layouts share its cells.
    static const std::vector<ParticleQuads::AtlasCell> table = ParticleQuads::BuildAtlasTable(2, 2);
    ParticleQuads::FillVertexBuffer(m_Particles, buffer, table, [](const TSnowfallParticle& particle) {
        return std::min<uint64_t>(particle.atlasRow, 1) + 2 * std::min<uint64_t>(particle.atlasColumn, 1);
    });
}
}
