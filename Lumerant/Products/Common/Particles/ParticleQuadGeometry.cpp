#include "Common/Particles/ParticleQuadGeometry.h"

#include <OgreEntity.h>
#include <OgreHardwareBufferManager.h>
#include <OgreMeshManager.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubMesh.h>

#include <cstring>

namespace
{
template <typename Index>
void WriteQuadIndices(void* buffer, size_t quads)
{
    auto* out = static_cast<Index*>(buffer);
    for (size_t q = 0; q < quads; ++q, out += 6)
    {
        const auto first = static_cast<Index>(4 * q);
        const Index quad[6] = {first, Index(first + 1), Index(first + 2), Index(first + 2), Index(first + 3), first};
        std::memcpy(out, quad, sizeof(quad));
    }
}
}

void ParticleQuadGeometry::Create(Ogre::SceneManager* sceneManager, const std::string& name, size_t quads,
                                  size_t vertexSize, const std::vector<Element>& elements,
                                  const std::string& materialName, Ogre::uint8 renderQueue, bool wide)
{
    Destroy();
    m_SceneManager = sceneManager;
    m_Mesh = Ogre::MeshManager::getSingleton().createManual(name, "General");
    Ogre::SubMesh* subMesh = m_Mesh->createSubMesh();
    subMesh->useSharedVertices = false;
    subMesh->operationType = Ogre::RenderOperation::OT_TRIANGLE_LIST;
    subMesh->vertexData = new Ogre::VertexData();
    subMesh->vertexData->vertexCount = 4 * quads;
    for (const Element& element : elements)
        subMesh->vertexData->vertexDeclaration->addElement(0, element.offset, element.type, element.semantic,
                                                           element.index);
    Ogre::HardwareBufferManager& buffers = Ogre::HardwareBufferManager::getSingleton();
    subMesh->vertexData->vertexBufferBinding->setBinding(
        0, buffers.createVertexBuffer(vertexSize, 4 * quads, Ogre::HardwareBuffer::HBU_DYNAMIC_WRITE_ONLY, false));
    // Past 65536 vertices 16-bit indices would wrap round to the first quads.
    const bool wideIndices = wide || 4 * quads > 65536;
    subMesh->indexData->indexBuffer = buffers.createIndexBuffer(
        wideIndices ? Ogre::HardwareIndexBuffer::IT_32BIT : Ogre::HardwareIndexBuffer::IT_16BIT, 6 * quads,
        Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY, false);
    subMesh->indexData->indexStart = 0;
    subMesh->setMaterialName(materialName, Ogre::RGN_AUTODETECT);
    m_Mesh->_setBounds(Ogre::AxisAlignedBox(Ogre::AxisAlignedBox::EXTENT_INFINITE), false);
    m_Mesh->_setBoundingSphereRadius(100000.0f);
    m_Mesh->load();

    m_Entity = sceneManager->createEntity(name, name, "General");
    m_Entity->setRenderQueueGroup(renderQueue);
    sceneManager->getRootSceneNode()->attachObject(m_Entity);
    FillIndexBuffer();
    SetDrawnQuads(0);
}

void ParticleQuadGeometry::Destroy()
{
    if (m_Entity)
    {
        if (m_Entity->isAttached())
            m_Entity->detachFromParent();
        m_SceneManager->destroyEntity(m_Entity);
        m_Entity = nullptr;
    }
    if (m_Mesh)
    {
        Ogre::MeshManager::getSingleton().remove(m_Mesh->getHandle());
        m_Mesh.reset();
    }
}

bool ParticleQuadGeometry::FillIndexBuffer()
{
    if (!m_Mesh)
        return false;
    const Ogre::HardwareIndexBufferSharedPtr& indices = m_Mesh->getSubMesh(0)->indexData->indexBuffer;
    void* out = indices ? indices->lock(Ogre::HardwareBuffer::HBL_DISCARD) : nullptr;
    if (!out)
        return false;
    const size_t quads = indices->getNumIndexes() / 6;
    if (indices->getType() == Ogre::HardwareIndexBuffer::IT_32BIT)
        WriteQuadIndices<Ogre::uint32>(out, quads);
    else
        WriteQuadIndices<Ogre::uint16>(out, quads);
    indices->unlock();
    return true;
}

void ParticleQuadGeometry::SetDrawnQuads(size_t quads)
{
    if (!m_Mesh)
        return;
    Ogre::SubMesh* subMesh = m_Mesh->getSubMesh(0);
    subMesh->vertexData->vertexCount = 4 * quads;
    subMesh->indexData->indexCount = 6 * quads;
}

Ogre::HardwareVertexBufferSharedPtr ParticleQuadGeometry::GetVertexBuffer() const
{
    if (!m_Mesh)
        return Ogre::HardwareVertexBufferSharedPtr();
    return m_Mesh->getSubMesh(0)->vertexData->vertexBufferBinding->getBuffer(0);
}
