#include "Common/Effects/Particles/ParticleQuadMesh.h"

#include "Common/Effects/Shared/EffectGeometry.h"
#include "Common/Particles/ParticleQuads.h"

#include <util.h>

#include <OgreEntity.h>
#include <OgreHardwareBufferManager.h>
#include <OgreMeshManager.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubMesh.h>

#include <algorithm>
#include <vector>

namespace
{
constexpr Ogre::uint8 kParticleQuadMeshRenderQueue = 60;
}

ParticleQuadMesh::~ParticleQuadMesh()
{
    Destroy();
}

void ParticleQuadMesh::Create(Ogre::SceneManager* sceneManager, const std::string& prefix, size_t quads,
                              const std::string& materialName)
{
    Destroy();
    m_SceneManager = sceneManager;
    const std::string name = MakeUniqueName(prefix);
    m_Mesh = Ogre::MeshManager::getSingleton().createManual(name, "General");
    Ogre::SubMesh* subMesh = CreateEffectSubMesh(*m_Mesh, 4 * quads);
    Ogre::VertexDeclaration* declaration = subMesh->vertexData->vertexDeclaration;
    declaration->addElement(0, 0, Ogre::VET_FLOAT3, Ogre::VES_POSITION);
    declaration->addElement(0, 12, Ogre::VET_UBYTE4_NORM, Ogre::VES_DIFFUSE);
    declaration->addElement(0, 16, Ogre::VET_FLOAT2, Ogre::VES_TEXTURE_COORDINATES, 0);
    declaration->addElement(0, 24, Ogre::VET_FLOAT2, Ogre::VES_TEXTURE_COORDINATES, 1);
    Ogre::HardwareBufferManager& buffers = Ogre::HardwareBufferManager::getSingleton();
    subMesh->vertexData->vertexBufferBinding->setBinding(
        0, buffers.createVertexBuffer(ParticleQuads::kVertexSize, 4 * quads,
                                      Ogre::HardwareBuffer::HBU_DYNAMIC_WRITE_ONLY, false));

    std::vector<Ogre::uint32> indices(6 * quads);
    WriteQuadIndices(indices.data(), quads);
    subMesh->indexData->indexBuffer = buffers.createIndexBuffer(
        Ogre::HardwareIndexBuffer::IT_32BIT, indices.size(), Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY, false);
    subMesh->indexData->indexBuffer->writeData(0, indices.size() * sizeof(Ogre::uint32), indices.data(), true);
    subMesh->indexData->indexCount = indices.size();
    subMesh->setMaterialName(materialName, Ogre::RGN_AUTODETECT);

    m_Mesh->_setBounds(Ogre::AxisAlignedBox(Ogre::AxisAlignedBox::EXTENT_INFINITE), false);
    m_Mesh->_setBoundingSphereRadius(100000.0f);
    m_Mesh->load();

    m_Entity = sceneManager->createEntity(name, name, "General");
    m_Entity->setRenderQueueGroup(kParticleQuadMeshRenderQueue);
    sceneManager->getRootSceneNode()->attachObject(m_Entity);
}

void ParticleQuadMesh::Destroy()
{
    DestroyEffectGeometry(m_SceneManager, m_Entity, m_Mesh);
}

Ogre::HardwareVertexBufferSharedPtr ParticleQuadMesh::Prepare(Ogre::SceneManager* sceneManager,
                                                              const std::string& prefix, size_t quads,
                                                              const std::string& materialName)
{
    if (!m_Entity)
        Create(sceneManager, prefix, quads, materialName);
    return GetVertexBuffer();
}

void ParticleQuadMesh::SetDrawnQuads(size_t quads)
{
    if (!m_Mesh || m_Mesh->getNumSubMeshes() == 0)
        return;
    Ogre::SubMesh* subMesh = m_Mesh->getSubMesh(0);
    const size_t room = subMesh->vertexData->vertexCount / 4;
    subMesh->indexData->indexCount = 6 * std::min(quads, room);
}

void ParticleQuadMesh::SetBounds(const Ogre::AxisAlignedBox& bounds)
{
    if (!m_Mesh || !m_Entity)
        return;
    m_Mesh->_setBounds(bounds, false);
    m_Mesh->_setBoundingSphereRadius(bounds.isFinite() ? bounds.getHalfSize().length() : 0.0f);
    m_Entity->getParentSceneNode()->needUpdate();
}

Ogre::HardwareVertexBufferSharedPtr ParticleQuadMesh::GetVertexBuffer() const
{
    if (!m_Mesh || m_Mesh->getNumSubMeshes() == 0)
        return Ogre::HardwareVertexBufferSharedPtr();
    return m_Mesh->getSubMesh(0)->vertexData->vertexBufferBinding->getBuffer(0);
}
