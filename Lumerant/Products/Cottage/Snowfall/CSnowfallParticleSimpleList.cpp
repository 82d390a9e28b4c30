#include "Cottage/Snowfall/CSnowfallParticleSimpleList.h"

#include "Cottage/Snowfall/CSnowfallParticleEmitter.h"

#include "Common/Particles/ParticleQuads.h"

#include <algorithm>
#include <cstring>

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
    ParticleQuads::StepParticleList(m_Particles, births, dt, [this](TSnowfallParticle& particle) {
        TListParticleStart start;
        m_Emitter->EmitParticle(start);
        particle.Init(start, m_Options);
    });
}

void CSnowfallParticleSimpleList::Render(Ogre::HardwareVertexBuffer& buffer)
{
    static const std::vector<ParticleQuads::AtlasCell> table = ParticleQuads::BuildAtlasTable(2, 2);
    auto* out = static_cast<uint8_t*>(buffer.lock(Ogre::HardwareBuffer::HBL_DISCARD));
    if (!out)
        return;
    const size_t room = buffer.getSizeInBytes() / ParticleQuads::kQuadSize;
    const size_t written = std::min(room, m_Particles.size());
    for (size_t i = 0; i < written; ++i)
    {
        uint8_t* quad = out + i * ParticleQuads::kQuadSize;
        const TSnowfallParticle& particle = m_Particles[i];
        if (particle.dead)
        {
            std::memset(quad, 0, ParticleQuads::kQuadSize);
            continue;
        }
        const uint64_t cell = std::min<uint64_t>(particle.atlasRow, 1) + 2 * std::min<uint64_t>(particle.atlasColumn, 1);
        ParticleQuads::WriteQuad(quad, particle.renderPosition,
                                 ParticleQuads::PackColour(1.0f, 1.0f, 1.0f, particle.transparency), particle.angle,
                                 particle.size, table[cell]);
    }
    if (written < room)
        std::memset(out + written * ParticleQuads::kQuadSize, 0, (room - written) * ParticleQuads::kQuadSize);
    buffer.unlock();
}
}
