#include "Common/Effects/Steam/CSteamParticleSimpleList.h"

#include "Common/Effects/Steam/CSteamParticleEmitter.h"

#include <algorithm>
#include <cstring>

namespace Wraithmoor3D
{
namespace
{
constexpr float kQuarterTurn = 1.5707964f;
constexpr size_t kTableCells = 16;

void WriteQuad(uint8_t* out, const TSteamParticle& particle, const ParticleQuads::AtlasCell& cell)
{
    const uint32_t colour = ParticleQuads::PackColour(1.0f, 1.0f, 1.0f, particle.transparency);
    for (int corner = 0; corner < 4; ++corner, out += CSteamParticleSimpleList::kVertexSize)
    {
        const float place[6] = {particle.position.x, particle.position.y, particle.position.z,
                                particle.normal.x,   particle.normal.y,   particle.normal.z};
        const float rest[4] = {particle.angle + static_cast<float>(corner) * kQuarterTurn, particle.size,
                               cell[2 * corner], cell[2 * corner + 1]};
        std::memcpy(out, place, sizeof(place));
        std::memcpy(out + 24, &colour, sizeof(colour));
        std::memcpy(out + 28, rest, sizeof(rest));
    }
}
}

CSteamParticleSimpleList::CSteamParticleSimpleList(CSteamParticleEmitter* emitter,
                                                   const TSteamParticleOptions* options,
                                                   const ParticleAtlasLayout* atlas, size_t room)
    : m_Emitter(emitter)
    , m_Options(options)
    , m_Atlas(atlas)
    , m_Room(room)
    , m_Table(ParticleQuads::BuildAtlasTable(2, 2))
{
    m_Table.resize(kTableCells, ParticleQuads::AtlasCell{});
}

void CSteamParticleSimpleList::Update(float dt)
{
    const int births = m_Emitter->GetEmitCount(dt, static_cast<int>(m_Room));
    ParticleQuads::StepParticleList(m_Particles, births, dt, [this](TSteamParticle& particle) {
        TWaterParticleStart start;
        m_Emitter->Emit(start);
        particle.Init(start, m_Options, *m_Atlas);
    });
}

size_t CSteamParticleSimpleList::Render(Ogre::HardwareVertexBuffer& buffer)
{
    auto* out = static_cast<uint8_t*>(buffer.lock(Ogre::HardwareBuffer::HBL_DISCARD));
    if (!out)
        return 0;
    const size_t quadSize = 4 * kVertexSize;
    const size_t written = std::min(m_Particles.size(), buffer.getSizeInBytes() / quadSize);
    // An index past the table draws its last cell, which has no extent.
    const size_t last = m_Table.size() - 1;
    for (size_t i = 0; i < written; ++i, out += quadSize)
    {
        const TSteamParticle& particle = m_Particles[i];
        if (particle.dead)
            std::memset(out, 0, quadSize);
        else
            WriteQuad(out, particle, m_Table[std::min<size_t>(particle.atlasRow + 2 * particle.atlasColumn, last)]);
    }
    buffer.unlock();
    return written;
}
}
