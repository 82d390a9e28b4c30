#include "Braziel/AirRefraction/AirRefractionMesh.h"

#include <EngineLog.h>
#include <SceneGraphUtil.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreHardwareBufferManager.h>
#include <OgreMesh.h>
#include <OgreMeshManager.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreSubMesh.h>

#include <algorithm>
#include <cstring>

namespace Braziel3D
{
namespace
{
const char* const kMeshName = "AirRefractionMesh";
const unsigned kMostVertices = 65536;
// Drawn in the windows, never into the refraction texture.
const Ogre::uint32 kVisibilityFlags = 1;
}

AirRefractionMesh::AirRefractionMesh(Ogre::SceneManager* sceneManager, unsigned columns, unsigned rows,
                                     Ogre::SceneNode* firstCorner, Ogre::SceneNode* secondCorner,
                                     Ogre::Entity* source)
    : m_SceneManager(sceneManager)
{
    if (columns < 2 || rows < 2 || static_cast<uint64_t>(columns) * rows > kMostVertices)
    {
        LogEngineMessage(FormatString("AirRefractionMesh: a grid of %u x %u vertices cannot be built.", columns, rows));
        return;
    }
    m_Columns = static_cast<uint16_t>(columns);
    m_Rows = static_cast<uint16_t>(rows);
    const std::vector<float> heights = ReadHeights(source);
    if (heights.empty())
    {
        LogEngineMessage(FormatString("AirRefractionMesh: '%s' has fewer than %u x %u vertices.",
                                      source->getName().c_str(), columns, rows));
        m_Columns = m_Rows = 0;
        return;
    }

    // 1 at the lowest point of the profile, 0 at the highest; a flat one weighs nothing.
    float lowest = 1e10f;
    float highest = -1e10f;
    for (float height : heights)
    {
        lowest = std::min(lowest, height);
        highest = std::max(highest, height);
    }
    m_Weights.reserve(heights.size());
    for (float height : heights)
        m_Weights.push_back(highest > lowest ? (highest - height) / (highest - lowest) : 0.0f);

    BuildGeometry(firstCorner, secondCorner);
    BuildMesh();
}

AirRefractionMesh::~AirRefractionMesh()
{
    if (!m_Node)
        return;
    DestroySceneNode(m_Node);
    m_VertexBuffer.reset();
    m_IndexBuffer.reset();
    Ogre::MeshManager::getSingleton().remove(kMeshName, "General");
}

std::vector<float> AirRefractionMesh::ReadHeights(Ogre::Entity* source) const
{
    const size_t count = static_cast<size_t>(m_Columns) * m_Rows;
    if (source->getNumSubEntities() == 0)
        return {};
    Ogre::SubMesh* subMesh = source->getSubEntity(0)->getSubMesh();
    Ogre::VertexData* data = subMesh->useSharedVertices ? subMesh->parent->sharedVertexData : subMesh->vertexData;
    if (!data || data->vertexCount < count || !data->vertexBufferBinding->isBufferBound(0))
        return {};

    // The elements of source 0 lie one after another in the declaration's order.
    size_t positionOffset = 0;
    size_t offset = 0;
    bool hasPosition = false;
    for (const Ogre::VertexElement& element : data->vertexDeclaration->getElements())
    {
        if (element.getSource() != 0)
            continue;
        if (element.getSemantic() == Ogre::VES_POSITION)
        {
            positionOffset = offset;
            hasPosition = true;
        }
        offset += element.getSize();
    }
    const Ogre::HardwareVertexBufferSharedPtr buffer = data->vertexBufferBinding->getBuffer(0);
    if (!hasPosition || positionOffset + 3 * sizeof(float) > buffer->getVertexSize())
        return {};

    std::vector<float> sourceHeights(count);
    {
        Ogre::HardwareBufferLockGuard lock(buffer, Ogre::HardwareBuffer::HBL_READ_ONLY);
        const auto* bytes = static_cast<const unsigned char*>(lock.pData) + data->vertexStart * buffer->getVertexSize();
        for (size_t i = 0; i < count; ++i)
        {
            float position[3];
            std::memcpy(position, bytes + i * buffer->getVertexSize() + positionOffset, sizeof(position));
            sourceHeights[i] = position[1];
        }
    }
    // Grid row r takes the source's row rows - 1 - r.
    std::vector<float> heights(count);
    for (size_t i = 0; i < count; ++i)
    {
        const size_t row = i / m_Columns;
        const size_t column = i % m_Columns;
        heights[i] = sourceHeights[m_Columns * (m_Rows - 1 - row) + column];
    }
    return heights;
}

void AirRefractionMesh::BuildGeometry(Ogre::SceneNode* firstCorner, Ogre::SceneNode* secondCorner)
{
    const Ogre::Vector3 first = firstCorner->_getDerivedPosition();
    const Ogre::Vector3 second = secondCorner->_getDerivedPosition();
    m_SpacingX = (second.x - first.x) / static_cast<float>(m_Columns - 1);
    m_SpacingZ = (second.z - first.z) / static_cast<float>(m_Rows - 1);
    m_Height = first.y;

    m_Vertices.reserve(static_cast<size_t>(m_Columns) * m_Rows * kFloatsPerVertex);
    for (unsigned i = 0; i < static_cast<unsigned>(m_Columns) * m_Rows; ++i)
    {
        const unsigned row = i / m_Columns;
        const unsigned column = i % m_Columns;
        const float values[kFloatsPerVertex] = {first.x + static_cast<float>(column) * m_SpacingX,
                                                m_Height,
                                                first.z + static_cast<float>(row) * m_SpacingZ,
                                                static_cast<float>(column) / static_cast<float>(m_Columns),
                                                static_cast<float>(row) / static_cast<float>(m_Rows),
                                                m_Weights[i]};
        m_Vertices.insert(m_Vertices.end(), std::begin(values), std::end(values));
    }

    // Row after row as one strip; the three indices after a row join the
    // next one through degenerate triangles.
    const unsigned columns = m_Columns;
    for (unsigned row = 0; row + 1 < m_Rows; ++row)
    {
        for (unsigned column = 0; column < columns; ++column)
        {
            m_Indices.push_back(static_cast<uint16_t>(row * columns + column));
            m_Indices.push_back(static_cast<uint16_t>((row + 1) * columns + column));
        }
        m_Indices.push_back(static_cast<uint16_t>((row + 2) * columns - 1));
        m_Indices.push_back(static_cast<uint16_t>((row + 1) * columns));
        m_Indices.push_back(static_cast<uint16_t>((row + 1) * columns));
    }
}

void AirRefractionMesh::BuildMesh()
{
    Ogre::MeshPtr mesh = Ogre::MeshManager::getSingleton().createManual(kMeshName, "General");
    Ogre::SubMesh* subMesh = mesh->createSubMesh();
    subMesh->useSharedVertices = false;
    subMesh->vertexData = new Ogre::VertexData();
    subMesh->vertexData->vertexStart = 0;
    subMesh->vertexData->vertexCount = static_cast<size_t>(m_Columns) * m_Rows;
    Ogre::VertexDeclaration* declaration = subMesh->vertexData->vertexDeclaration;
    declaration->addElement(0, 0, Ogre::VET_FLOAT3, Ogre::VES_POSITION);
    declaration->addElement(0, 12, Ogre::VET_FLOAT2, Ogre::VES_TEXTURE_COORDINATES, 0);
    declaration->addElement(0, 20, Ogre::VET_FLOAT1, Ogre::VES_TEXTURE_COORDINATES, 1);

    Ogre::HardwareBufferManager& buffers = Ogre::HardwareBufferManager::getSingleton();
    m_VertexBuffer = buffers.createVertexBuffer(kFloatsPerVertex * sizeof(float), subMesh->vertexData->vertexCount,
                                                Ogre::HardwareBuffer::HBU_DYNAMIC_WRITE_ONLY, false);
    m_VertexBuffer->writeData(0, m_Vertices.size() * sizeof(float), m_Vertices.data(), true);
    subMesh->vertexData->vertexBufferBinding->setBinding(0, m_VertexBuffer);

    m_IndexBuffer = buffers.createIndexBuffer(Ogre::HardwareIndexBuffer::IT_16BIT, m_Indices.size(),
                                              Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY);
    m_IndexBuffer->writeData(0, m_Indices.size() * sizeof(uint16_t), m_Indices.data(), true);
    subMesh->indexData->indexBuffer = m_IndexBuffer;
    subMesh->indexData->indexStart = 0;
    subMesh->indexData->indexCount = m_Indices.size();
    subMesh->operationType = Ogre::RenderOperation::OT_TRIANGLE_STRIP;
    subMesh->setMaterialName("AirRefraction");
    mesh->_setBounds(Ogre::AxisAlignedBox::BOX_INFINITE);
    mesh->load();

    m_Entity = m_SceneManager->createEntity("AirRefractionEntity", mesh);
    m_Entity->setVisibilityFlags(kVisibilityFlags);
    m_Node = m_SceneManager->getRootSceneNode()->createChildSceneNode("AirRefraction01", Ogre::Vector3::ZERO,
                                                                       Ogre::Quaternion::IDENTITY);
    m_Node->attachObject(m_Entity);
}
}
