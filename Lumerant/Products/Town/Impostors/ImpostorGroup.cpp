#include "Town/Impostors/ImpostorGroup.h"

#include "Town/Batches/StaticBatchMesh.h"

#include <EngineLog.h>
#include <MaterialCloning.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgreSceneNode.h>
#include <OgreSubMesh.h>

#include <algorithm>
#include <cstring>

namespace Town3D
{
namespace
{
const char* const kImpostorGroupMaterialName = "InstImpostor";
constexpr uint8_t kImpostorGroupRenderQueueGroup = 60;

// A card read from its source mesh.
struct CardGeometry
{
    Ogre::Vector3 position = Ogre::Vector3::ZERO;
    // x, y, z, u, v per vertex.
    std::vector<float> vertices;
    std::vector<uint32_t> indices;
};

void DeclareImpostorVertex(Ogre::VertexDeclaration& declaration)
{
    declaration.addElement(0, 0, Ogre::VET_FLOAT3, Ogre::VES_POSITION);
    declaration.addElement(0, 12, Ogre::VET_FLOAT2, Ogre::VES_TEXTURE_COORDINATES, 0);
    declaration.addElement(0, 20, Ogre::VET_FLOAT2, Ogre::VES_TEXTURE_COORDINATES, 1);
}

void LogLeftOut(const ImpostorGroup::Card& card, const std::string& problem)
{
    LogEngineMessage(FormatString("ImpostorGroup: card %s (part %zu) %s; left out.", card.first->getName().c_str(),
                                  card.second, problem.c_str()));
}

// The layout the cards are read with; null, logged, for any other.
const Ogre::SubMesh* ReadableSubMesh(const ImpostorGroup::Card& card)
{
    const Ogre::MeshPtr& mesh = card.first->getMesh();
    const Ogre::SubMesh* subMesh = card.second < mesh->getNumSubMeshes() ? mesh->getSubMesh(card.second) : nullptr;
    const char* problem = nullptr;
    if (!subMesh || subMesh->useSharedVertices || !subMesh->vertexData)
        problem = "has no vertex data of its own";
    else
    {
        const Ogre::VertexDeclaration& declaration = *subMesh->vertexData->vertexDeclaration;
        const Ogre::VertexElement* position = declaration.findElementBySemantic(Ogre::VES_POSITION);
        const Ogre::VertexElement* uv = declaration.findElementBySemantic(Ogre::VES_TEXTURE_COORDINATES, 0);
        const Ogre::HardwareIndexBufferSharedPtr& indices = subMesh->indexData->indexBuffer;
        if (!position || !uv || position->getSource() != 0 || uv->getSource() != 0 ||
            position->getType() != Ogre::VET_FLOAT3 || uv->getType() != Ogre::VET_FLOAT2 ||
            !subMesh->vertexData->vertexBufferBinding->isBufferBound(0))
            problem = "has no positions and texture coordinates in its first buffer";
        else if (!indices || indices->getType() != Ogre::HardwareIndexBuffer::IT_16BIT)
            problem = "has no 16-bit indices";
    }
    if (!problem)
        return subMesh;
    LogLeftOut(card, problem);
    return nullptr;
}

// A buffer that cannot be locked leaves the card's values at zero.
CardGeometry ReadCard(const ImpostorGroup::Card& card, const Ogre::SubMesh& subMesh)
{
    CardGeometry geometry;
    const Ogre::VertexData& data = *subMesh.vertexData;
    const size_t vertexCount = data.vertexCount;
    const size_t indexCount = subMesh.indexData->indexCount;
    geometry.vertices.assign(vertexCount * 5, 0.0f);
    geometry.indices.assign(indexCount, 0);
    const Ogre::VertexElement* position = data.vertexDeclaration->findElementBySemantic(Ogre::VES_POSITION);
    const Ogre::VertexElement* uv = data.vertexDeclaration->findElementBySemantic(Ogre::VES_TEXTURE_COORDINATES, 0);
    const size_t stride = data.vertexDeclaration->getVertexSize(0);
    try
    {
        const Ogre::HardwareVertexBufferSharedPtr& buffer = data.vertexBufferBinding->getBuffer(0);
        Ogre::HardwareBufferLockGuard lock(buffer, Ogre::HardwareBuffer::HBL_READ_ONLY);
        const auto* bytes = static_cast<const uint8_t*>(lock.pData) + data.vertexStart * stride;
        for (size_t i = 0; i < vertexCount; ++i)
        {
            std::memcpy(&geometry.vertices[i * 5], bytes + i * stride + position->getOffset(), 12);
            std::memcpy(&geometry.vertices[i * 5 + 3], bytes + i * stride + uv->getOffset(), 8);
        }
    }
    catch (const Ogre::Exception& e)
    {
        LogEngineMessage(FormatString("ImpostorGroup: %s", e.getDescription().c_str()));
    }
    try
    {
        const Ogre::HardwareIndexBufferSharedPtr& buffer = subMesh.indexData->indexBuffer;
        Ogre::HardwareBufferLockGuard lock(buffer, Ogre::HardwareBuffer::HBL_READ_ONLY);
        const auto* narrow = static_cast<const uint16_t*>(lock.pData) + subMesh.indexData->indexStart;
        for (size_t i = 0; i < indexCount; ++i)
            geometry.indices[i] = narrow[i];
    }
    catch (const Ogre::Exception& e)
    {
        LogEngineMessage(FormatString("ImpostorGroup: %s", e.getDescription().c_str()));
    }
    if (Ogre::SceneNode* node = card.first->getParentSceneNode())
    {
        const Ogre::Vector3 scale = node->_getDerivedScale();
        for (size_t i = 0; i < vertexCount; ++i)
        {
            geometry.vertices[i * 5] *= scale.x;
            geometry.vertices[i * 5 + 2] *= scale.z;
        }
        geometry.position = node->_getDerivedPosition();
    }
    return geometry;
}
}

ImpostorGroup::ImpostorGroup(Ogre::SceneManager* sceneManager, const Ogre::MaterialPtr& atlas,
                             const std::vector<Card>& cards)
{
    std::vector<CardGeometry> geometries;
    for (const Card& card : cards)
    {
        const Ogre::SubMesh* subMesh = ReadableSubMesh(card);
        if (!subMesh)
            continue;
        CardGeometry geometry = ReadCard(card, *subMesh);
        // An index past the card's own vertices would draw another card's
        // corners, or read past the group's vertices.
        const size_t vertexCount = geometry.vertices.size() / 5;
        if (std::any_of(geometry.indices.begin(), geometry.indices.end(),
                        [vertexCount](uint32_t index) { return index >= vertexCount; }))
        {
            LogLeftOut(card, FormatString("has an index past its %zu vertices", vertexCount));
            continue;
        }
        m_VertexCount += vertexCount;
        m_IndexCount += geometry.indices.size();
        geometries.push_back(std::move(geometry));
    }

    const std::string clone = MakeUniqueName(kImpostorGroupMaterialName);
    if (CloneMaterial(kImpostorGroupMaterialName, clone, Ogre::RGN_DEFAULT))
    {
        m_Material = Ogre::MaterialManager::getSingleton().getByName(clone, Ogre::RGN_DEFAULT);
        CopyMaterialProperties(atlas, m_Material);
    }
    if (m_VertexCount == 0 || m_IndexCount == 0)
        return;
    m_Mesh = std::make_unique<StaticBatchMesh>(sceneManager, "ImpostorGroup", DeclareImpostorVertex, m_VertexCount,
                                               m_IndexCount, m_Material, kImpostorGroupRenderQueueGroup);

    std::vector<uint32_t> indices;
    std::vector<float> vertices;
    indices.reserve(m_IndexCount);
    vertices.reserve(m_VertexCount * kVertexSize / sizeof(float));
    uint32_t firstVertex = 0;
    for (const CardGeometry& card : geometries)
    {
        for (uint32_t index : card.indices)
            indices.push_back(index + firstVertex);
        const size_t count = card.vertices.size() / 5;
        for (size_t i = 0; i < count; ++i)
        {
            const float* v = &card.vertices[i * 5];
            vertices.insert(vertices.end(), {card.position.x, card.position.y, card.position.z, v[3], v[4], v[0], v[2]});
        }
        firstVertex += static_cast<uint32_t>(count);
    }
    m_Mesh->WriteIndices(indices.data());
    m_Mesh->WriteVertices(vertices.data());
}

ImpostorGroup::~ImpostorGroup()
{
    // The mesh's entity draws with the clone: it goes first.
    m_Mesh.reset();
    Ogre::MaterialManager* materials = Ogre::MaterialManager::getSingletonPtr();
    if (m_Material && materials)
        materials->remove(m_Material);
}
}
