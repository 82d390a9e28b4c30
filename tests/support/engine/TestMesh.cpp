#include "TestMesh.h"

#include <OgreAxisAlignedBox.h>
#include <OgreHardwareBufferManager.h>
#include <OgreMesh.h>
#include <OgreMeshManager.h>
#include <OgreSubMesh.h>

namespace
{
constexpr size_t kVertexSize = 24;
constexpr size_t kPositionOffset = 12;

Ogre::VertexData* MakeVertices(const std::vector<Ogre::Vector3>& positions, Ogre::AxisAlignedBox& bounds)
{
    Ogre::VertexData* data = new Ogre::VertexData();
    data->vertexCount = positions.size();
    data->vertexDeclaration->addElement(0, 0, Ogre::VET_FLOAT3, Ogre::VES_NORMAL);
    data->vertexDeclaration->addElement(0, kPositionOffset, Ogre::VET_FLOAT3, Ogre::VES_POSITION);
    Ogre::HardwareVertexBufferSharedPtr buffer = Ogre::HardwareBufferManager::getSingleton().createVertexBuffer(
        kVertexSize, positions.size(), Ogre::HardwareBuffer::HBU_STATIC);
    for (size_t i = 0; i < positions.size(); ++i)
    {
        buffer->writeData(i * kVertexSize + kPositionOffset, sizeof(float) * 3, positions[i].ptr());
        bounds.merge(positions[i]);
    }
    data->vertexBufferBinding->setBinding(0, buffer);
    return data;
}

Ogre::HardwareIndexBufferSharedPtr MakeIndices(const TestMeshPart& part)
{
    const Ogre::HardwareIndexBuffer::IndexType type =
        part.wideIndices ? Ogre::HardwareIndexBuffer::IT_32BIT : Ogre::HardwareIndexBuffer::IT_16BIT;
    Ogre::HardwareIndexBufferSharedPtr buffer = Ogre::HardwareBufferManager::getSingleton().createIndexBuffer(
        type, part.indices.size(), Ogre::HardwareBuffer::HBU_STATIC);
    for (size_t i = 0; i < part.indices.size(); ++i)
    {
        if (part.wideIndices)
        {
            buffer->writeData(i * 4, 4, &part.indices[i]);
        }
        else
        {
            const uint16_t narrow = static_cast<uint16_t>(part.indices[i]);
            buffer->writeData(i * 2, 2, &narrow);
        }
    }
    return buffer;
}
}

Ogre::MeshPtr MakeTestMesh(const std::string& name, const std::vector<Ogre::Vector3>& sharedVertices,
                           const std::vector<TestMeshPart>& parts)
{
    Ogre::MeshPtr mesh = Ogre::MeshManager::getSingleton().createManual(name, "General");
    Ogre::AxisAlignedBox bounds;
    if (!sharedVertices.empty())
        mesh->sharedVertexData = MakeVertices(sharedVertices, bounds);
    for (const TestMeshPart& part : parts)
    {
        Ogre::SubMesh* subMesh = mesh->createSubMesh();
        subMesh->useSharedVertices = part.ownVertices.empty();
        if (!subMesh->useSharedVertices)
            subMesh->vertexData = MakeVertices(part.ownVertices, bounds);
        subMesh->indexData->indexBuffer = MakeIndices(part);
        subMesh->indexData->indexStart = part.indexStart;
        subMesh->indexData->indexCount = part.indices.size() - part.indexStart;
    }
    mesh->_setBounds(bounds, false);
    return mesh;
}
