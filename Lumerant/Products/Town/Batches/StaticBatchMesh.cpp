#include "Town/Batches/StaticBatchMesh.h"

#include <util.h>

#include <OgreEntity.h>
#include <OgreHardwareBufferManager.h>
#include <OgreMeshManager.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubMesh.h>

#include <cstring>

namespace Town3D
{
StaticBatchMesh::StaticBatchMesh(Ogre::SceneManager* sceneManager, const std::string& prefix,
                                 const std::function<void(Ogre::VertexDeclaration&)>& declare, size_t vertexCount,
                                 size_t indexCount, const Ogre::MaterialPtr& material, uint8_t renderQueueGroup)
    : m_SceneManager(sceneManager)
{
    const std::string name = MakeUniqueName(prefix);
    m_Mesh = Ogre::MeshManager::getSingleton().createManual(name, Ogre::RGN_DEFAULT);
    Ogre::SubMesh* subMesh = m_Mesh->createSubMesh();
    subMesh->useSharedVertices = false;
    subMesh->operationType = Ogre::RenderOperation::OT_TRIANGLE_LIST;
    subMesh->vertexData = OGRE_NEW Ogre::VertexData();
    subMesh->vertexData->vertexStart = 0;
    subMesh->vertexData->vertexCount = vertexCount;
    Ogre::VertexDeclaration& declaration = *subMesh->vertexData->vertexDeclaration;
    declare(declaration);

    Ogre::HardwareBufferManager& buffers = Ogre::HardwareBufferManager::getSingleton();
    m_VertexBuffer = buffers.createVertexBuffer(declaration.getVertexSize(0), vertexCount,
                                                Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY, false);
    subMesh->vertexData->vertexBufferBinding->setBinding(0, m_VertexBuffer);
    m_IndexBuffer = buffers.createIndexBuffer(Ogre::HardwareIndexBuffer::IT_32BIT, indexCount,
                                              Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY, false);
    subMesh->indexData->indexBuffer = m_IndexBuffer;
    subMesh->indexData->indexStart = 0;
    subMesh->indexData->indexCount = indexCount;
    if (material)
        subMesh->setMaterialName(material->getName(), Ogre::RGN_AUTODETECT);

    m_Mesh->_setBounds(Ogre::AxisAlignedBox::BOX_INFINITE);
    m_Mesh->load();
    m_Entity = sceneManager->createEntity(name, name);
    m_Entity->setRenderQueueGroup(renderQueueGroup);
    sceneManager->getRootSceneNode()->attachObject(m_Entity);
}

StaticBatchMesh::~StaticBatchMesh()
{
    if (m_Entity)
    {
        m_Entity->detachFromParent();
        m_SceneManager->destroyEntity(m_Entity);
    }
    if (m_Mesh)
        Ogre::MeshManager::getSingleton().remove(m_Mesh->getName(), Ogre::RGN_AUTODETECT);
}

void StaticBatchMesh::WriteVertices(const void* vertices)
{
    Ogre::HardwareBufferLockGuard lock(m_VertexBuffer, Ogre::HardwareBuffer::HBL_DISCARD);
    std::memcpy(lock.pData, vertices, m_VertexBuffer->getSizeInBytes());
}

void StaticBatchMesh::WriteIndices(const uint32_t* indices)
{
    Ogre::HardwareBufferLockGuard lock(m_IndexBuffer, Ogre::HardwareBuffer::HBL_DISCARD);
    std::memcpy(lock.pData, indices, m_IndexBuffer->getSizeInBytes());
}
}
