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
constexpr size_t kTexturedVertexSize = 20;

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
    // Loaded here, not by the first entity made of it: only a loaded mesh
    // gives its sub-meshes and buffers back when it goes.
    mesh->load();
    return mesh;
}

Ogre::MeshPtr MakeTexturedMesh(const std::string& name, const std::vector<TexturedPart>& parts)
{
    Ogre::MeshPtr mesh = Ogre::MeshManager::getSingleton().createManual(name, "General");
    Ogre::HardwareBufferManager& buffers = Ogre::HardwareBufferManager::getSingleton();
    Ogre::AxisAlignedBox bounds;
    for (const TexturedPart& part : parts)
    {
        Ogre::SubMesh* subMesh = mesh->createSubMesh();
        subMesh->useSharedVertices = false;
        subMesh->vertexData = new Ogre::VertexData();
        subMesh->vertexData->vertexCount = part.positions.size();
        subMesh->vertexData->vertexDeclaration->addElement(0, 0, Ogre::VET_FLOAT3, Ogre::VES_POSITION);
        subMesh->vertexData->vertexDeclaration->addElement(0, 12, Ogre::VET_FLOAT2, Ogre::VES_TEXTURE_COORDINATES);
        std::vector<float> vertices;
        for (size_t i = 0; i < part.positions.size(); ++i)
        {
            const Ogre::Vector2 uv = i < part.uvs.size() ? part.uvs[i] : Ogre::Vector2::ZERO;
            vertices.insert(vertices.end(), {part.positions[i].x, part.positions[i].y, part.positions[i].z, uv.x, uv.y});
            bounds.merge(part.positions[i]);
        }
        auto vertexBuffer =
            buffers.createVertexBuffer(kTexturedVertexSize, part.positions.size(), Ogre::HardwareBuffer::HBU_STATIC);
        vertexBuffer->writeData(0, vertices.size() * sizeof(float), vertices.data());
        subMesh->vertexData->vertexBufferBinding->setBinding(0, vertexBuffer);

        auto indexBuffer = buffers.createIndexBuffer(Ogre::HardwareIndexBuffer::IT_16BIT, part.indices.size(),
                                                     Ogre::HardwareBuffer::HBU_STATIC);
        indexBuffer->writeData(0, part.indices.size() * sizeof(uint16_t), part.indices.data());
        subMesh->indexData->indexBuffer = indexBuffer;
        subMesh->indexData->indexCount = part.indices.size();
        subMesh->setMaterialName(part.material);
    }
    mesh->_setBounds(bounds, false);
    mesh->load();
    return mesh;
}

TexturedPart Square(float size, const std::string& material)
{
    const float h = size * 0.5f;
    return TexturedPart{{{-h, -h, 0}, {h, -h, 0}, {h, h, 0}, {-h, h, 0}},
                        {{0, 1}, {1, 1}, {1, 0}, {0, 0}},
                        {0, 1, 2, 0, 2, 3},
                        material};
}

TexturedPart Box(const Ogre::Vector3& low, const Ogre::Vector3& high, const std::string& material)
{
    TexturedPart box;
    box.material = material;
    // Each face: a fixed axis at its low or high end, and the two others spanning it.
    for (int axis = 0; axis < 3; ++axis)
    {
        for (int side = 0; side < 2; ++side)
        {
            const int u = (axis + 1) % 3;
            const int v = (axis + 2) % 3;
            const uint16_t first = static_cast<uint16_t>(box.positions.size());
            for (int corner = 0; corner < 4; ++corner)
            {
                Ogre::Vector3 p;
                p[axis] = side ? high[axis] : low[axis];
                p[u] = corner == 1 || corner == 2 ? high[u] : low[u];
                p[v] = corner >= 2 ? high[v] : low[v];
                box.positions.push_back(p);
                box.uvs.push_back(Ogre::Vector2(corner == 1 || corner == 2 ? 1.0f : 0.0f, corner >= 2 ? 0.0f : 1.0f));
            }
            box.indices.insert(box.indices.end(),
                               {first, uint16_t(first + 1), uint16_t(first + 2), first, uint16_t(first + 2),
                                uint16_t(first + 3)});
        }
    }
    return box;
}
