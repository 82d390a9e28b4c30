#include "Common/Particles/CParticleRenderer.h"

#include "Common/Random/FastTables.h"

#include <EngineLog.h>
#include <util.h>

#include <OgreHardwareBufferManager.h>
#include <OgreHardwareIndexBuffer.h>
#include <OgreHardwareVertexBuffer.h>
#include <OgreSubMesh.h>

#include <algorithm>
#include <functional>
#include <cstring>

namespace
{
constexpr float kParticleRendererQuarterTurn = 1.5707964f;
const float kCornerUVs[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

// The four corners of one particle, 128 bytes.
void WriteQuad(const CParticleRenderer::Particle& particle, unsigned char* out)
{
    const Ogre::Vector3 rgb = particle.tint * particle.brightness;
    const Ogre::uint32 colour = ParticleQuads::PackColour(rgb.x, rgb.y, rgb.z, particle.alpha);
    float phi = particle.angle;
    for (int corner = 0; corner < 4; ++corner, phi += kParticleRendererQuarterTurn)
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

void CParticleRenderer::CreateGeometry(Ogre::SceneManager* sceneManager, const std::string& materialName,
                                       size_t quads, Ogre::uint8 renderQueue)
{
    static const std::vector<ParticleQuadGeometry::Element> layout = {
        {0, Ogre::VET_FLOAT3, Ogre::VES_POSITION, 0},
        {12, Ogre::VET_UBYTE4_NORM, Ogre::VES_DIFFUSE, 0},
        {16, Ogre::VET_FLOAT2, Ogre::VES_TEXTURE_COORDINATES, 0},
        {24, Ogre::VET_FLOAT2, Ogre::VES_TEXTURE_COORDINATES, 1},
    };
    m_Geometry.Create(sceneManager, FormatString("Particles%i", NextUniqueNameNumber()), quads, kVertexSize, layout,
                      materialName, renderQueue, false);
    m_Mesh = m_Geometry.GetMesh();
}

void CParticleRenderer::DestroyGeometry()
{
    m_Geometry.Destroy();
    m_Mesh.reset();
}

bool CParticleRenderer::FillIndexBuffer()
{
    return m_Geometry.FillIndexBuffer();
}

void CParticleRenderer::DropDead()
{
    m_RenderList.remove_if([](const Particle* particle) { return particle->dead; });
}

Ogre::SubMesh* CParticleRenderer::DrawnSubMesh(size_t& room) const
{
    if (!m_Mesh || m_Mesh->getNumSubMeshes() == 0)
        return nullptr;
    Ogre::SubMesh* subMesh = m_Mesh->getSubMesh(0);
    const Ogre::HardwareIndexBufferSharedPtr& indices = subMesh->indexData->indexBuffer;
    // The owner's particle limit keeps the list within the buffers; a list that
    // outgrows them is drawn up to their room rather than written past them.
    room = subMesh->vertexData->vertexBufferBinding->getBuffer(0)->getSizeInBytes() / (4 * kVertexSize);
    if (indices)
        room = std::min(room, indices->getNumIndexes() / 6);
    return subMesh;
}

void CParticleRenderer::FillVertexBuffer()
{
    size_t room = 0;
    Ogre::SubMesh* subMesh = DrawnSubMesh(room);
    if (!subMesh)
        return;
    Ogre::VertexData* vertexData = subMesh->vertexData;
    const Ogre::HardwareVertexBufferSharedPtr buffer = vertexData->vertexBufferBinding->getBuffer(0);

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

void CParticleRenderer::FillVertexBufferSorted()
{
    if (m_AtlasTable.empty())
        m_AtlasTable = ParticleQuads::BuildAtlasTable(2, 2);
    size_t room = 0;
    Ogre::SubMesh* subMesh = DrawnSubMesh(room);
    if (!subMesh)
        return;
    m_RenderList.sort(std::less<Particle*>());

    const Ogre::HardwareVertexBufferSharedPtr buffer = subMesh->vertexData->vertexBufferBinding->getBuffer(0);
    auto* out = static_cast<uint8_t*>(buffer->lock(Ogre::HardwareBuffer::HBL_DISCARD));
    size_t written = 0;
    for (auto entry = m_RenderList.begin(); out && entry != m_RenderList.end();)
    {
        const Particle& particle = **entry;
        if (particle.dead)
        {
            entry = m_RenderList.erase(entry);
            continue;
        }
        if (written < room)
        {
            const Ogre::Vector3 rgb = particle.tint * particle.brightness;
            const Ogre::uint32 colour = ParticleQuads::PackColour(rgb.x, rgb.y, rgb.z, particle.alpha);
            ParticleQuads::WriteQuad(out + written * ParticleQuads::kQuadSize, particle.position, colour,
                                     particle.angle, particle.size, m_AtlasTable[particle.cell & 3]);
            ++written;
        }
        ++entry;
    }
    buffer->unlock();
    subMesh->vertexData->vertexCount = 4 * written;
    subMesh->indexData->indexCount = 6 * written;
}
