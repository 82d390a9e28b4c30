#include "GrassCell.h"

#include "GrassPatch.h"

#include <CUnitSurface.h>
#include <EngineLog.h>
#include <RandomGenerators.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreHardwareBufferManager.h>
#include <OgreMaterial.h>
#include <OgreMesh.h>
#include <OgreMeshManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubMesh.h>

#include <algorithm>
#include <cstring>

namespace
{
// Drawn after the opaque scene, with the other blended objects.
constexpr Ogre::uint8 kRenderQueue = 51;
// Vertex layouts: position and (u, v, instance scale) for the grass program;
// position, (u, v) and the ground coordinates without one.
constexpr size_t kProgramVertexSize = 24;
constexpr size_t kPlainVertexSize = 28;

const Ogre::VertexData* VertexDataOf(const Ogre::Mesh& mesh, const Ogre::SubMesh& subMesh)
{
    return subMesh.useSharedVertices ? mesh.sharedVertexData : subMesh.vertexData;
}

// The first `components` floats of an element of every vertex; zeros when the
// vertices have no such element.
std::vector<float> ReadElement(const Ogre::VertexData& data, Ogre::VertexElementSemantic semantic, size_t components)
{
    std::vector<float> values(data.vertexCount * components, 0.0f);
    const Ogre::VertexElement* element = data.vertexDeclaration->findElementBySemantic(semantic);
    if (!element)
        return values;
    const Ogre::HardwareVertexBufferSharedPtr& buffer = data.vertexBufferBinding->getBuffer(element->getSource());
    Ogre::HardwareBufferLockGuard lock(buffer, Ogre::HardwareBuffer::HBL_READ_ONLY);
    const auto* vertex = static_cast<const unsigned char*>(lock.pData) + data.vertexStart * buffer->getVertexSize();
    for (size_t i = 0; i < data.vertexCount; ++i, vertex += buffer->getVertexSize())
        std::memcpy(&values[i * components], vertex + element->getOffset(), components * sizeof(float));
    return values;
}

std::vector<uint32_t> ReadIndices(const Ogre::IndexData& data)
{
    std::vector<uint32_t> indices(data.indexCount);
    const Ogre::HardwareIndexBufferSharedPtr& buffer = data.indexBuffer;
    Ogre::HardwareBufferLockGuard lock(buffer, Ogre::HardwareBuffer::HBL_READ_ONLY);
    if (buffer->getType() == Ogre::HardwareIndexBuffer::IT_32BIT)
        std::copy_n(static_cast<const uint32_t*>(lock.pData) + data.indexStart, data.indexCount, indices.begin());
    else
        std::copy_n(static_cast<const uint16_t*>(lock.pData) + data.indexStart, data.indexCount, indices.begin());
    return indices;
}
}

GrassCell::GrassCell(Ogre::SceneManager* sceneManager, GrassPatch* patch, float x0, float y0, float x1, float y1)
    : m_SceneManager(sceneManager)
    , m_Patch(patch)
    , m_Lower(x0, y0)
    , m_Upper(x1, y1)
{
}

GrassCell::~GrassCell() = default;

bool GrassCell::Contains(float x, float y) const
{
    return x >= m_Lower.x && x <= m_Upper.x && y >= m_Lower.y && y <= m_Upper.y;
}

void GrassCell::AddInstance(const Ogre::Vector3& base, float scale)
{
    m_Instances.push_back({base, scale});
    ++m_InstanceCount;
    m_LowestZ = std::min(m_LowestZ, base.z);
    m_HighestZ = std::max(m_HighestZ, base.z);
}

void GrassCell::SetCorners(float margin, float sampleHeight)
{
    const float x0 = m_Lower.x - margin;
    const float y0 = m_Lower.y - margin;
    const float x1 = m_Upper.x + margin;
    const float y1 = m_Upper.y + margin;
    const float low = m_LowestZ;
    const float high = sampleHeight + m_HighestZ;
    m_Corners = {Ogre::Vector3(x0, y0, low),  Ogre::Vector3(x1, y0, low),  Ogre::Vector3(x1, y1, low),
                 Ogre::Vector3(x0, y1, low),  Ogre::Vector3(x0, y0, high), Ogre::Vector3(x1, y0, high),
                 Ogre::Vector3(x1, y1, high), Ogre::Vector3(x0, y1, high)};
}

void GrassCell::BuildMesh()
{
    RemoveEntity();
    const Ogre::MeshPtr& sampleMesh = m_Patch->GetParams().Sample->getMesh();
    const Ogre::SubMesh& sample = *sampleMesh->getSubMesh(0);
    const size_t instances = static_cast<size_t>(m_InstanceCount);
    const size_t vertexCount = instances * VertexDataOf(*sampleMesh, sample)->vertexCount;
    const size_t indexCount = instances * sample.indexData->indexCount;

    Ogre::MeshPtr mesh = Ogre::MeshManager::getSingleton().createManual(MakeUniqueName("GrassMesh"), "General");
    Ogre::SubMesh* subMesh = mesh->createSubMesh();
    subMesh->useSharedVertices = false;
    subMesh->operationType = sample.operationType;
    subMesh->vertexData = new Ogre::VertexData();
    subMesh->vertexData->vertexStart = 0;
    subMesh->vertexData->vertexCount = vertexCount;

    Ogre::VertexDeclaration* declaration = subMesh->vertexData->vertexDeclaration;
    declaration->addElement(0, 0, Ogre::VET_FLOAT3, Ogre::VES_POSITION);
    const bool program = m_Patch->GetGrassPass()->hasVertexProgram();
    if (program)
    {
        declaration->addElement(0, 12, Ogre::VET_FLOAT3, Ogre::VES_TEXTURE_COORDINATES, 0);
    }
    else
    {
        declaration->addElement(0, 12, Ogre::VET_FLOAT2, Ogre::VES_TEXTURE_COORDINATES, 0);
        declaration->addElement(0, 20, Ogre::VET_FLOAT2, Ogre::VES_TEXTURE_COORDINATES, 1);
    }
    Ogre::HardwareBufferManager& buffers = Ogre::HardwareBufferManager::getSingleton();
    subMesh->vertexData->vertexBufferBinding->setBinding(
        0, buffers.createVertexBuffer(program ? kProgramVertexSize : kPlainVertexSize, vertexCount,
                                      Ogre::HardwareBuffer::HBU_DYNAMIC_WRITE_ONLY, false));

    // 16-bit indices only while every vertex number of the cell fits them.
    const bool narrow = indexCount <= 65535 && vertexCount <= 65536;
    subMesh->indexData->indexBuffer =
        buffers.createIndexBuffer(narrow ? Ogre::HardwareIndexBuffer::IT_16BIT : Ogre::HardwareIndexBuffer::IT_32BIT,
                                  indexCount, Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY, false);
    subMesh->indexData->indexStart = 0;
    subMesh->indexData->indexCount = indexCount;
    const Ogre::MaterialPtr& material = m_Patch->GetGrassMaterial();
    subMesh->setMaterialName(material->getName(), material->getGroup());

    mesh->_setBounds(Ogre::AxisAlignedBox(m_Lower.x, m_Lower.y, m_LowestZ, m_Upper.x, m_Upper.y, m_HighestZ), true);
    mesh->load();

    m_Entity = m_SceneManager->createEntity(MakeUniqueName(sampleMesh->getName()), mesh);
    m_Entity->setRenderQueueGroup(kRenderQueue);
    m_SceneManager->getRootSceneNode()->createChildSceneNode(m_Entity->getName())->attachObject(m_Entity);
}

void GrassCell::FillMesh()
{
    const Ogre::MeshPtr& sampleMesh = m_Patch->GetParams().Sample->getMesh();
    const Ogre::SubMesh& sample = *sampleMesh->getSubMesh(0);
    const Ogre::VertexData& sampleVertices = *VertexDataOf(*sampleMesh, sample);
    const uint32_t vertexCount = static_cast<uint32_t>(sampleVertices.vertexCount);
    Ogre::SubMesh* subMesh = m_Entity->getMesh()->getSubMesh(0);

    const std::vector<uint32_t> sampleIndices = ReadIndices(*sample.indexData);
    {
        const Ogre::HardwareIndexBufferSharedPtr& buffer = subMesh->indexData->indexBuffer;
        Ogre::HardwareBufferLockGuard lock(buffer, Ogre::HardwareBuffer::HBL_DISCARD);
        const bool wide = buffer->getType() == Ogre::HardwareIndexBuffer::IT_32BIT;
        size_t position = 0;
        for (size_t k = 0; k < m_Instances.size(); ++k)
        {
            const uint32_t first = static_cast<uint32_t>(k) * vertexCount;
            for (uint32_t index : sampleIndices)
            {
                if (wide)
                    static_cast<uint32_t*>(lock.pData)[position++] = index + first;
                else
                    static_cast<uint16_t*>(lock.pData)[position++] = static_cast<uint16_t>(index + first);
            }
        }
    }

    const std::vector<float> positions = ReadElement(sampleVertices, Ogre::VES_POSITION, 3);
    const std::vector<float> coordinates = ReadElement(sampleVertices, Ogre::VES_TEXTURE_COORDINATES, 2);
    const RegularNet& ground = m_Patch->GetSurface()->GetGrid();
    const bool program = m_Patch->GetGrassPass()->hasVertexProgram();
    const Ogre::HardwareVertexBufferSharedPtr& buffer = subMesh->vertexData->vertexBufferBinding->getBuffer(0);
    Ogre::HardwareBufferLockGuard lock(buffer, Ogre::HardwareBuffer::HBL_DISCARD);
    auto* out = static_cast<float*>(lock.pData);
    for (const Instance& instance : m_Instances)
    {
        const Ogre::Quaternion turn(Ogre::Radian(RandomFloat(-Ogre::Math::PI, Ogre::Math::PI)), Ogre::Vector3::UNIT_Z);
        for (size_t i = 0; i < vertexCount; ++i)
        {
            const Ogre::Vector3 p(&positions[i * 3]);
            const Ogre::Vector3 w = instance.base + instance.scale * (turn * p);
            *out++ = w.x;
            *out++ = w.y;
            *out++ = w.z;
            *out++ = coordinates[i * 2];
            *out++ = coordinates[i * 2 + 1];
            if (program)
            {
                *out++ = instance.scale;
            }
            else
            {
                *out++ = (w.x - ground.OriginX) / ground.Width;
                *out++ = 1.0f - (w.y - ground.OriginY) / ground.Height;
            }
        }
    }
    subMesh->indexData->indexCount = sample.indexData->indexCount * m_Instances.size();
}

void GrassCell::UpdateCameraDistance(const Ogre::Vector3& camera)
{
    float nearest = FLT_MAX;
    for (const Ogre::Vector3& corner : m_Corners)
        nearest = std::min(nearest, corner.distance(camera));
    m_CameraDistance = nearest;
}

void GrassCell::Destroy()
{
    m_Instances.clear();
    if (m_Entity)
        LogEngineMessage(
            FormatString("Removing %s, %s", m_Entity->getMesh()->getName().c_str(), m_Entity->getName().c_str()));
    RemoveEntity();
}

void GrassCell::RemoveEntity()
{
    if (!m_Entity)
        return;
    const Ogre::MeshPtr mesh = m_Entity->getMesh();
    Ogre::SceneNode* node = m_Entity->getParentSceneNode();
    m_Entity->detachFromParent();
    m_SceneManager->destroyEntity(m_Entity);
    // The node was made for this entity alone.
    if (node)
        m_SceneManager->destroySceneNode(node);
    Ogre::MeshManager::getSingleton().remove(mesh);
    m_Entity = nullptr;
}
