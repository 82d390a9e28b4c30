#include "TheChronelle/Water/ChronelleClockWater.h"

#include "Common/ClockScenes/HeightFieldWaves.h"

#include <EngineLog.h>
#include <OgreBASSSound.h>
#include <Rand15.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreException.h>
#include <OgreHardwareBufferManager.h>
#include <OgreMeshManager.h>
#include <OgreResourceGroupManager.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubMesh.h>

#include <algorithm>
#include <cstddef>
#include <cmath>
#include <cstring>

namespace TheChronelle3D
{
namespace
{
static_assert(sizeof(CClockWater::Vertex) == 36, "the mesh's vertex layout");

constexpr Ogre::uint8 WaterRenderQueue = 49;
constexpr Ogre::uint8 CausticRenderQueue = 60;
// A drop of size 1 sinks 6 times this at its centre.
constexpr float DropScale = 0.004f;
constexpr float HeightScale = 1200.0f;
// A picked sound that still plays is picked again this many times at most.
constexpr int SoundRetries = 10;
// Shading: a slope towards the light brightens the water up to twice.
constexpr float ShadeY = 1390.0f;
constexpr float ShadeX = 278.0f;
constexpr float RefractionOffset = 0.1f;

float ChronelleClockWaterDraw(float low, float high)
{
    return low + (high - low) * static_cast<float>(Rand15()) / 32767.0f;
}

template <typename T>
T Read(const std::vector<uint8_t>& bytes, std::size_t offset)
{
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof(T));
    return value;
}
}

CClockWater::CClockWater(Ogre::SceneManager* sceneManager, int columns, int rows, Ogre::SceneNode* firstCorner,
                         Ogre::SceneNode* secondCorner)
    : m_SceneManager(sceneManager)
    , m_Columns(columns)
    , m_Rows(rows)
{
    const Ogre::Vector3 first = firstCorner->_getDerivedPosition();
    const Ogre::Vector3 second = secondCorner->_getDerivedPosition();
    m_BaseHeight = first.z;
    m_StepX = (second.x - first.x) / static_cast<float>(columns - 1);
    m_StepY = (second.y - first.y) / static_cast<float>(rows - 1);
    const int count = columns * rows;
    m_HeightsA.assign(count, 0.0f);
    m_HeightsB.assign(count, 0.0f);
    m_Vertices.resize(count);
    const float restNormal = -4.0f / static_cast<float>(columns - 1);
    for (int i = 0; i < count; ++i)
    {
        const int column = i % columns;
        const int row = i / columns;
        m_Vertices[i] = {{column * m_StepX + first.x, row * m_StepY + first.y, m_BaseHeight},
                         {0.0f, 0.0f, restNormal},
                         {127, 127, 127, 0},
                         static_cast<float>(column) / columns,
                         static_cast<float>(row) / rows};
    }
    CreateMesh(sceneManager);
    m_Clock.Advance();
    m_PreviousStepTime = m_Clock.elapsed;
}

CClockWater::~CClockWater()
{
    for (Ogre::Entity* entity : {m_WaterEntity, m_CausticEntity})
    {
        Ogre::SceneNode* node = entity->getParentSceneNode();
        m_SceneManager->destroyEntity(entity);
        m_SceneManager->destroySceneNode(node);
    }
    if (Ogre::MeshManager::getSingletonPtr())
        Ogre::MeshManager::getSingleton().remove(m_Mesh);
}

void CClockWater::CreateMesh(Ogre::SceneManager* sceneManager)
{
    const int count = m_Columns * m_Rows;
    const int indexCount = 6 * (m_Columns - 1) * (m_Rows - 1);
    Ogre::MeshManager& meshes = Ogre::MeshManager::getSingleton();
    if (meshes.resourceExists("WaterMesh", "General"))
        meshes.remove("WaterMesh", "General");
    m_Mesh = meshes.createManual("WaterMesh", "General");
    Ogre::SubMesh* subMesh = m_Mesh->createSubMesh();
    subMesh->useSharedVertices = false;
    subMesh->vertexData = new Ogre::VertexData();
    subMesh->vertexData->vertexStart = 0;
    subMesh->vertexData->vertexCount = count;
    Ogre::VertexDeclaration* declaration = subMesh->vertexData->vertexDeclaration;
    declaration->addElement(0, offsetof(Vertex, position), Ogre::VET_FLOAT3, Ogre::VES_POSITION);
    declaration->addElement(0, offsetof(Vertex, normal), Ogre::VET_FLOAT3, Ogre::VES_NORMAL);
    declaration->addElement(0, offsetof(Vertex, colour), Ogre::VET_UBYTE4_NORM, Ogre::VES_DIFFUSE);
    declaration->addElement(0, offsetof(Vertex, u), Ogre::VET_FLOAT2, Ogre::VES_TEXTURE_COORDINATES, 0);
    Ogre::HardwareBufferManager& buffers = Ogre::HardwareBufferManager::getSingleton();
    m_VertexBuffer = buffers.createVertexBuffer(sizeof(Vertex), count, Ogre::HardwareBuffer::HBU_DYNAMIC_WRITE_ONLY);
    subMesh->vertexData->vertexBufferBinding->setBinding(0, m_VertexBuffer);

    // The first upload: a light, half-see-through water until the first frame.
    std::vector<Vertex> first = m_Vertices;
    for (Vertex& vertex : first)
    {
        const uint8_t colour[] = {254, 254, 254, 78};
        std::copy(std::begin(colour), std::end(colour), vertex.colour);
    }
    m_VertexBuffer->writeData(0, first.size() * sizeof(Vertex), first.data(), true);

    m_IndexBuffer = buffers.createIndexBuffer(Ogre::HardwareIndexBuffer::IT_16BIT, indexCount,
                                              Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY);
    std::vector<uint16_t> indices;
    indices.reserve(indexCount);
    for (int row = 0; row < m_Rows - 1; ++row)
    {
        for (int column = 0; column < m_Columns - 1; ++column)
        {
            const int k = row * m_Columns + column;
            for (int index : {k, k + 1, k + m_Columns, k + 1, k + m_Columns + 1, k + m_Columns})
                indices.push_back(static_cast<uint16_t>(index));
        }
    }
    m_IndexBuffer->writeData(0, indices.size() * sizeof(uint16_t), indices.data(), true);
    subMesh->indexData->indexBuffer = m_IndexBuffer;
    subMesh->indexData->indexStart = 0;
    subMesh->indexData->indexCount = indexCount;
    m_Mesh->_setBounds(Ogre::AxisAlignedBox(Ogre::AxisAlignedBox::EXTENT_INFINITE));
    m_Mesh->load();

    Ogre::SceneNode* root = sceneManager->getRootSceneNode();
    m_WaterEntity = sceneManager->createEntity("WaterEntity", m_Mesh);
    m_WaterEntity->setMaterialName("ChronelleWater");
    m_WaterEntity->setRenderQueueGroup(WaterRenderQueue);
    root->createChildSceneNode("Water01", Ogre::Vector3::ZERO, Ogre::Quaternion::IDENTITY)->attachObject(m_WaterEntity);
    m_CausticEntity = sceneManager->createEntity("CausticEntity", m_Mesh);
    m_CausticEntity->setMaterialName("ChronelleCaustic");
    m_CausticEntity->setRenderQueueGroup(CausticRenderQueue);
    root->createChildSceneNode("Caustic01")->attachObject(m_CausticEntity);
}

void CClockWater::SetVisibilityFlags(uint32_t waterFlags, uint32_t causticFlags)
{
    m_WaterEntity->setVisibilityFlags(waterFlags);
    m_CausticEntity->setVisibilityFlags(causticFlags);
}

void CClockWater::AddWaveGenerator(float minSize, float maxSize, float minInterval, float maxInterval,
                                   const std::vector<OgreBASS::CSound*>& sounds)
{
    TWaveGenerator generator{minSize, maxSize, minInterval, maxInterval, ChronelleClockWaterDraw(minInterval, maxInterval), {}};
    for (OgreBASS::CSound* sound : sounds)
        generator.sounds.Add(sound);
    m_Generators.push_back(std::move(generator));
}

bool CClockWater::Load(const std::string& fileName)
{
    std::vector<uint8_t> bytes;
    try
    {
        Ogre::DataStreamPtr stream =
            Ogre::ResourceGroupManager::getSingleton().openResource(fileName, Ogre::RGN_AUTODETECT);
        bytes.resize(stream->size());
        bytes.resize(stream->read(bytes.data(), bytes.size()));
    }
    catch (const Ogre::Exception& error)
    {
        LogEngineMessage(FormatString("Clock water: no saved state '%s', the water starts flat (%s).",
                                      fileName.c_str(), error.getDescription().c_str()));
        return false;
    }
    if (LoadState(bytes))
        return true;
    LogEngineMessage(FormatString("Clock water: the saved state '%s' is not one of a %i x %i grid; the water starts flat.",
                                  fileName.c_str(), m_Columns, m_Rows));
    return false;
}

bool CClockWater::LoadState(const std::vector<uint8_t>& bytes)
{
    if (bytes.size() < StateHeaderSize || Read<uint32_t>(bytes, 0) != StateMagic ||
        Read<uint16_t>(bytes, 8) != m_Columns || Read<uint16_t>(bytes, 10) != m_Rows)
        return false;
    const std::size_t records = static_cast<std::size_t>(m_Columns - 1) * (m_Rows - 1);
    if (bytes.size() < StateHeaderSize + StateRecordSize * records)
        return false;
    std::size_t offset = StateHeaderSize;
    for (int column = 0; column < m_Columns - 1; ++column)
    {
        for (int row = 0; row < m_Rows - 1; ++row)
        {
            float record[8];
            std::memcpy(record, bytes.data() + offset, sizeof(record));
            offset += StateRecordSize;
            const int i = row * m_Columns + column;
            m_HeightsA[i] = record[0];
            m_HeightsB[i] = record[1];
            std::copy(record + 2, record + 5, m_Vertices[i].position);
            std::copy(record + 5, record + 8, m_Vertices[i].normal);
        }
    }
    m_Selector = bytes[12] != 0;
    return true;
}

void CClockWater::Step(float damping)
{
    std::vector<float>& current = m_Selector ? m_HeightsB : m_HeightsA;
    std::vector<float>& target = m_Selector ? m_HeightsA : m_HeightsB;
    m_Selector = !m_Selector;

    m_Clock.Advance();
    const float now = m_Clock.elapsed;
    const float passed = now - m_PreviousStepTime;
    // A clock that went back or jumped ahead moves the schedules along: no burst of missed drops.
    if (passed < 0.0f || passed > 1.0f)
    {
        for (TWaveGenerator& generator : m_Generators)
            generator.nextTime += passed;
    }
    m_PreviousStepTime = now;
    DropDueWaves(current, now);
    HeightFieldWaves::PropagateInterior(current, target, m_Columns, m_Rows, damping);
}

void CClockWater::DropDueWaves(std::vector<float>& current, float now)
{
    // A drop keeps three cells from every border.
    if (m_Columns < HeightFieldWaves::DropSpan || m_Rows < HeightFieldWaves::DropSpan)
        return;
    for (TWaveGenerator& generator : m_Generators)
    {
        if (!(now > generator.nextTime))
            continue;
        const int column = Rand15() % (m_Columns - 6);
        const int row = Rand15() % (m_Rows - 6);
        const float size = ChronelleClockWaterDraw(generator.minSize, generator.maxSize);
        HeightFieldWaves::AddDrop(current, m_Columns, column, row, -size * DropScale);
        generator.nextTime += ChronelleClockWaterDraw(generator.minInterval, generator.maxInterval);
        if (!generator.sounds.m_Items.empty() && m_SoundSwitch)
            PlayDropSound(generator);
    }
}

void CClockWater::PlayDropSound(TWaveGenerator& generator)
{
    OgreBASS::CSound* sound = generator.sounds.m_Items[generator.sounds.NextIndex()];
    for (int retry = 0; retry < SoundRetries && sound->IsPlaying(); ++retry)
        sound = generator.sounds.m_Items[generator.sounds.NextIndex()];
    if (!sound->IsPlaying())
        sound->Play(true);
}

void CClockWater::UpdateVertices()
{
    const std::vector<float>& h = m_Selector ? m_HeightsA : m_HeightsB;
    const int columns = m_Columns;
    const float restNormal = -4.0f / static_cast<float>(columns - 1);
    for (int row = 0; row < m_Rows; ++row)
    {
        const float t = static_cast<float>(row) / static_cast<float>(m_Rows - 1);
        for (int column = 0; column < columns; ++column)
        {
            const int i = row * columns + column;
            Vertex& vertex = m_Vertices[i];
            if (column > 0 && column < columns - 1 && row > 0 && row < m_Rows - 1)
            {
                Ogre::Vector3 normal(h[i - 1] - h[i + 1], h[i - columns] - h[i + columns], restNormal);
                if (normal.length() > 0.0f)
                    normal.normalise();
                std::copy(normal.ptr(), normal.ptr() + 3, vertex.normal);
                vertex.position[2] = h[i] * HeightScale + m_BaseHeight;
            }
            const float nx = vertex.normal[0];
            const float ny = vertex.normal[1];
            const auto shade =
                static_cast<uint8_t>(128 + static_cast<int>(std::clamp(ShadeY * ny - ShadeX * nx, 0.0f, 127.0f)));
            vertex.colour[0] = vertex.colour[1] = vertex.colour[2] = shade;
            vertex.u = static_cast<float>(column) / static_cast<float>(columns - 1) + RefractionOffset * nx;
            vertex.v = t + RefractionOffset * ny;
        }
    }
    m_VertexBuffer->writeData(0, m_Vertices.size() * sizeof(Vertex), m_Vertices.data(), true);
}

float CClockWater::GetHeightAt(const Ogre::Vector3& position) const
{
    const Vertex& first = m_Vertices.front();
    const Vertex& lastInRow = m_Vertices[m_Columns - 1];
    const Vertex& last = m_Vertices.back();
    if (position.x < first.position[0] || position.x > lastInRow.position[0] || position.y > first.position[1] ||
        position.y < last.position[1])
        return m_BaseHeight;
    const float stepY = std::fabs(m_StepY);
    const int column = std::clamp(static_cast<int>((position.x - first.position[0] + m_StepX / 2) / m_StepX), 0,
                                  m_Columns - 1);
    const int row =
        std::clamp(static_cast<int>((first.position[1] - position.y + stepY / 2) / stepY), 0, m_Rows - 1);
    return m_Vertices[row * m_Columns + column].position[2];
}
}
