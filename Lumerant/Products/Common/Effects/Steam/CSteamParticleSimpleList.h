#pragma once

#include "Common/Effects/Steam/TSteamParticle.h"

#include <Common/Particles/ParticleQuads.h>

#include <OgreHardwareVertexBuffer.h>

#include <cstddef>
#include <vector>

namespace Wraithmoor3D
{
class CSteamParticleEmitter;

// The steam's particles: one vector of records that only grows; a dead record
// is reborn in place while births are due. Render thread.
class CSteamParticleSimpleList
{
public:
    static constexpr size_t kVertexSize = 44;

    CSteamParticleSimpleList(CSteamParticleEmitter* emitter, const TSteamParticleOptions* options,
                             const ParticleAtlasLayout* atlas, size_t room);

    // One step of dt seconds: the births due, then every other record's step.
    void Update(float dt);
    // Writes four 44-byte vertices per record in storage order up to the
    // buffer's room (position, normal, colour R,G,B,A with the transparency
    // as alpha, angle of the corner and size, the corner of the record's atlas
    // cell, m_Table); a dead record is written collapsed (all zero). Answers the quads
    // written; nothing when the lock fails.
    size_t Render(Ogre::HardwareVertexBuffer& buffer);
    size_t Size() const { return m_Particles.size(); }
    const std::vector<TSteamParticle>& Particles() const { return m_Particles; }

private:
    CSteamParticleEmitter* m_Emitter;
    const TSteamParticleOptions* m_Options;
    const ParticleAtlasLayout* m_Atlas;
    // Births per step at most: what the mesh can show.
    size_t m_Room;
    std::vector<TSteamParticle> m_Particles;
    // The cells a record draws, by row + 2 x column: the four quarters of the
    // texture, then cells of no extent; whatever the layout's size, a record
    // of the first cell draws the upper left quarter.
    std::vector<ParticleQuads::AtlasCell> m_Table;
};
}
