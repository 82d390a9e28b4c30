#include "Common/Particles/CParticleRenderer.h"

#include "Common/Random/FastTables.h"

#include <EngineLog.h>
#include <util.h>

#include <OgreColourValue.h>
#include <OgreHardwareBufferManager.h>
#include <OgreHardwareIndexBuffer.h>
#include <OgreHardwareVertexBuffer.h>
#include <OgreSubMesh.h>

#include <algorithm>
#include <cstring>

namespace
{
constexpr float kQuarterTurn = 1.5707964f;
const float kCornerUVs[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

// The four corners of one particle, 128 bytes.
void WriteQuad(const CParticleRenderer::Particle& particle, unsigned char* out)
{
    const Ogre::uint32 colour =
        Ogre::ColourValue(particle.brightness, particle.brightness, particle.brightness, particle.alpha).getAsABGR();
    float phi = particle.angle;
    for (int corner = 0; corner < 4; ++corner, phi += kQuarterTurn)
    {
        const float vertex[3] = {particle.position.x, particle.position.y, particle.position.z};
        const float rest[4] = {FastCos(phi) * particle.size, FastSin(phi) * particle.size, kCornerUVs[corner][0],
                               kCornerUVs[corner][1]};
        std::memcpy(out, vertex, sizeof(vertex));
        std::memcpy(out + 12, &colour, sizeof(colour));
        std::memcpy(out + 16, rest, sizeof(rest));
        out += CParticleRenderer::kVertexSize;
    }
}
}

void CParticleRenderer::FillVertexBuffer()
{
    if (!m_Mesh || m_Mesh->getNumSubMeshes() == 0)
        return;
    Ogre::SubMesh* subMesh = m_Mesh->getSubMesh(0);
    Ogre::VertexData* vertexData = subMesh->vertexData;
    const Ogre::HardwareVertexBufferSharedPtr buffer = vertexData->vertexBufferBinding->getBuffer(0);
    const Ogre::HardwareIndexBufferSharedPtr& indices = subMesh->indexData->indexBuffer;
    // The owner's particle limit keeps the list within the buffers; a list that
    // outgrows them is drawn up to their room rather than written past them.
    size_t room = buffer->getSizeInBytes() / (4 * kVertexSize);
    if (indices)
        room = std::min(room, indices->getNumIndexes() / 6);

    auto* out = static_cast<unsigned char*>(buffer->lock(Ogre::HardwareBuffer::HBL_DISCARD));
    size_t written = 0;
    for (auto entry = m_RenderList.begin(); out && entry != m_RenderList.end();)
    {
        if ((*entry)->dead)
        {
            entry = m_RenderList.erase(entry);
            continue;
        }
        if (written < room)
        {
            WriteQuad(**entry, out + written * 4 * kVertexSize);
            ++written;
        }
        ++entry;
    }
    buffer->unlock();

    if (written < m_RenderList.size() && !m_OverflowLogged)
    {
        m_OverflowLogged = true;
        LogEngineMessage(
            FormatString("CParticleRenderer::FillVertexBuffer: %u particles, room for %u; the rest are not drawn.",
                         static_cast<unsigned>(m_RenderList.size()), static_cast<unsigned>(room)));
    }
    vertexData->vertexCount = 4 * written;
    subMesh->indexData->indexCount = 6 * written;
}
