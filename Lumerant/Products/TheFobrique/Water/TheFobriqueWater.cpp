#include "TheFobrique/Water/TheFobriqueWater.h"

#include "Common/ClockScenes/HeightFieldWaves.h"

#include <EngineLog.h>
#include <Rand15.h>
#include <RandomGenerators.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreHardwareBufferManager.h>
#include <OgreMeshManager.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreSubMesh.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace TheFobrique3D
{
namespace
{
constexpr float StepTime = 1.0f / 30.0f;
constexpr Ogre::uint8 WaterRenderQueue = 40;
// A drop of size 1 rises 6 times this at its centre.
constexpr float DropScale = 0.005f;
// The edges move with a fixed damping of 0.5 over their three neighbours.
constexpr float EdgeThird = 0.33333334f;

float DrawBetween(float low, float high)
{
    return low + (high - low) * RandomFloat(0.0f, 1.0f);
}
}

TheFobriqueWater::TheFobriqueWater()
    : m_Heights(std::make_shared<std::vector<float>>(), std::make_shared<std::vector<float>>())
{
}

TheFobriqueWater::~TheFobriqueWater() = default;

void TheFobriqueWater::AddToTuningControl(TuningControl* tuning, const std::string& prefix)
{
    SetTuningControl(tuning);
    const std::string extents[] = {prefix + "Extents.Left", prefix + "Extents.Top", prefix + "Extents.Right",
                                   prefix + "Extents.Bottom"};
    for (const std::string& name : extents)
        GetParameter(name, 2.0f);
    AddParameterLink(extents[0], extents[1], extents[2], extents[3],
                     [this](float left, float top, float right, float bottom) { SetExtents(left, top, right, bottom); });

    GetParameter(prefix + "Height", 30.0f);
    GetParameter(prefix + "Width", 60.0f);
    GetParameter(prefix + "CellSize", 10.0f);
    AddParameterLink(prefix + "Width", prefix + "Height", prefix + "CellSize",
                     [this](float width, float height, float cellSize) { SetSize(width, height, cellSize); });

    GetParameter(prefix + "Viscosity", 0.1f);
    AddParameterLink(prefix + "Viscosity", [this](float value) { m_Viscosity = value; });
    GetParameter(prefix + "NormalScale", 1.0f);
    AddParameterLink(prefix + "NormalScale", [this](float value) { m_NormalScale = Ogre::Vector3(value, value, 1.0f); });
    // Kept for the values files: the water thread's pace sets the step rate.
    GetParameter(prefix + "UpdatesPerSecond", 30.0f);
    AddParameterLink(prefix + "UpdatesPerSecond", [this](float value) { m_UpdatesPerSecond = value; });
    GetParameter(prefix + "ZScale", 200.0f);
    AddParameterLink(prefix + "ZScale", [this](float value) { m_ZScale = value; });

    AddWaves(prefix);
}

void TheFobriqueWater::AddWaves(const std::string& prefix)
{
    const int count = static_cast<int>(GetParameter(prefix + "Waves.Number", 1.0f));
    for (int i = 0; i < count; ++i)
    {
        const std::string wave = FormatString("%sWaves.Wave%02i", prefix.c_str(), i + 1);
        const float maxSize = GetParameter(wave + ".MaxSize", 3.0f);
        const float minSize = GetParameter(wave + ".MinSize", 1.0f);
        const float maxTime = GetParameter(wave + ".MaxTime", 3.0f);
        const float minTime = GetParameter(wave + ".MinTime", 1.0f);
        if (i < static_cast<int>(m_Waves.size()))
        {
            Wave& record = m_Waves[i];
            record.minSize = minSize;
            record.maxSize = maxSize;
            record.minTime = minTime;
            record.maxTime = maxTime;
        }
        else
            AddWave(minSize, maxSize, minTime, maxTime);
    }
}

void TheFobriqueWater::AddWave(float minSize, float maxSize, float minTime, float maxTime)
{
    m_Waves.push_back({minSize, maxSize, minTime, maxTime, DrawBetween(minTime, maxTime)});
}

void TheFobriqueWater::SetExtents(float left, float top, float right, float bottom)
{
    const auto l = static_cast<int16_t>(left), t = static_cast<int16_t>(top), r = static_cast<int16_t>(right),
               b = static_cast<int16_t>(bottom);
    if (l == m_LeftExtent && t == m_TopExtent && r == m_RightExtent && b == m_BottomExtent)
        return;
    m_LeftExtent = l;
    m_TopExtent = t;
    m_RightExtent = r;
    m_BottomExtent = b;
    UpdateTotals();
    m_MeshDirty = true;
    m_GridDirty = true;
}

void TheFobriqueWater::SetSize(float width, float height, float cellSize)
{
    m_MeshDirty = true;
    m_GridDirty = true;
    const float cell = std::max(cellSize, 0.1f);
    const float rows = std::max(height, cell) / cell;
    m_MainRows = static_cast<uint16_t>(rows);
    m_MainColumns = static_cast<uint16_t>(std::max(width, cell) * (1.0f / cell) / rows * m_MainRows);
    UpdateTotals();
    m_CellSize = cell;
}

void TheFobriqueWater::UpdateTotals()
{
    m_TotalColumns = static_cast<uint16_t>(m_LeftExtent + m_MainColumns + m_RightExtent);
    m_TotalRows = static_cast<uint16_t>(m_TopExtent + m_MainRows + m_BottomExtent);
}

void TheFobriqueWater::ResetGrid()
{
    const int columns = m_TotalColumns;
    const int rows = m_TotalRows;
    if (columns < HeightFieldWaves::DropSpan || rows < HeightFieldWaves::DropSpan ||
        columns * rows > std::numeric_limits<uint16_t>::max())
    {
        LogEngineMessage(FormatString("Water grid of %i x %i cells refused: it needs 7 x 7 to 65535 cells.", columns,
                                      rows));
        return;
    }
    m_GridColumns = columns;
    m_GridRows = rows;
    const int count = columns * rows;
    m_GridPositions.resize(count);
    m_Heights.first = std::make_shared<std::vector<float>>(count, 0.0f);
    m_Heights.second = std::make_shared<std::vector<float>>(count, 0.0f);
    for (int i = 0; i < rows; ++i)
    {
        for (int j = 0; j < columns; ++j)
            m_GridPositions[i * columns + j] = Ogre::Vector3(j * m_CellSize - columns * m_CellSize * 0.5f,
                                                             i * m_CellSize - rows * m_CellSize * 0.5f, 0.0f);
    }
    m_MeshDirty = true;

    m_Vertices.resize(count);
    for (int i = 0; i < rows; ++i)
    {
        for (int j = 0; j < columns; ++j)
            m_Vertices[i * columns + j] = {m_GridPositions[i * columns + j], Ogre::Vector3::UNIT_Z,
                                           static_cast<float>(j) / (columns - 1), static_cast<float>(i) / (rows - 1)};
    }
}

void TheFobriqueWater::Step()
{
    if (m_GridDirty)
    {
        ResetGrid();
        m_GridDirty = false;
    }
    if (m_GridColumns == 0)
        return;
    std::swap(m_Heights.first, m_Heights.second);
    clock += StepTime;
    DropDueWaves();
    const std::vector<float>& current = *m_Heights.first;
    std::vector<float>& previous = *m_Heights.second;
    HeightFieldWaves::PropagateInterior(current, previous, m_GridColumns, m_GridRows, m_Viscosity);
    MoveEdges(current, previous);
}

void TheFobriqueWater::DropDueWaves()
{
    const int columns = m_GridColumns;
    for (Wave& wave : m_Waves)
    {
        if (!(wave.nextTime < clock))
            continue;
        const int column = Rand15() % (columns - 6);
        const int row = Rand15() % (m_GridRows - 6);
        const float size = DrawBetween(wave.minSize, wave.maxSize);
        HeightFieldWaves::AddDrop(*m_Heights.first, columns, column, row, DropScale * size);
        wave.nextTime += DrawBetween(wave.minTime, wave.maxTime);
    }
}

void TheFobriqueWater::MoveEdges(const std::vector<float>& cur, std::vector<float>& old) const
{
    const int w = m_GridColumns;
    const int h = m_GridRows;
    auto move = [&](int k, float neighbours) {
        old[k] = neighbours * EdgeThird - cur[k] + (1.5f * cur[k] - 0.5f * old[k]);
    };
    for (int j = 1; j < w - 1; ++j)
    {
        const int top = j;
        move(top, cur[top - 1] + cur[top + 1] + cur[top + w]);
        const int bottom = (h - 1) * w + j;
        move(bottom, cur[bottom - 1] + cur[bottom + 1] + cur[bottom - w]);
    }
    for (int i = 1; i < h - 1; ++i)
    {
        const int left = i * w;
        move(left, cur[left + w] + cur[left + 1] + cur[left - w]);
        const int right = i * w + w - 1;
        move(right, cur[right + w] + cur[right - 1] + cur[right - w]);
    }
}

void TheFobriqueWater::UpdateMesh(Ogre::SceneManager* sceneManager)
{
    if (m_GridColumns == 0)
        return;
    const int w = m_GridColumns;
    if (m_MeshDirty)
    {
        CreateMesh(sceneManager);
        FillIndices();
        m_MeshDirty = false;
    }
    const std::vector<float>& cur = *m_Heights.first;
    for (int i = 1; i < m_GridRows - 1; ++i)
    {
        for (int k = i * w + 1; k < (i + 1) * w - 1; ++k)
        {
            Vertex& vertex = m_Vertices[k];
            vertex.position.z = cur[k] * m_ZScale;
            vertex.normal = Ogre::Vector3(m_NormalScale.x * (cur[k - 1] - cur[k + 1]),
                                          m_NormalScale.y * (cur[k - w] - cur[k + w]), m_NormalScale.z);
        }
    }
    void* target = m_VertexBuffer->lock(Ogre::HardwareBuffer::HBL_DISCARD);
    std::memcpy(target, m_Vertices.data(), m_Vertices.size() * sizeof(Vertex));
    m_VertexBuffer->unlock();
}

void TheFobriqueWater::FillIndices()
{
    const int w = m_GridColumns;
    auto* index = static_cast<uint16_t*>(m_IndexBuffer->lock(Ogre::HardwareBuffer::HBL_DISCARD));
    for (int i = 0; i < m_GridRows - 1; ++i)
    {
        for (int j = 0; j < w - 1; ++j)
        {
            const auto b = static_cast<uint16_t>(i * w + j);
            const uint16_t cell[] = {b, static_cast<uint16_t>(b + 1), static_cast<uint16_t>(b + w),
                                     static_cast<uint16_t>(b + 1), static_cast<uint16_t>(b + 1 + w),
                                     static_cast<uint16_t>(b + w)};
            index = std::copy(std::begin(cell), std::end(cell), index);
        }
    }
    m_IndexBuffer->unlock();
}

void TheFobriqueWater::CreateMesh(Ogre::SceneManager* sceneManager)
{
    std::string material;
    if (m_Entity && m_Entity->getNumSubEntities() > 0)
        material = m_Entity->getSubEntity(0)->getMaterialName();
    DestroyMesh(sceneManager);

    m_VertexCount = m_GridColumns * m_GridRows;
    m_IndexCount = (m_GridRows - 1) * (6 * m_GridColumns - 6);
    m_Mesh = Ogre::MeshManager::getSingleton().createManual("water_mesh" + std::to_string(NextUniqueNameNumber()),
                                                             Ogre::RGN_DEFAULT);
    Ogre::SubMesh* subMesh = m_Mesh->createSubMesh();
    subMesh->useSharedVertices = false;
    subMesh->vertexData = new Ogre::VertexData();
    subMesh->vertexData->vertexStart = 0;
    subMesh->vertexData->vertexCount = m_VertexCount;
    Ogre::VertexDeclaration* declaration = subMesh->vertexData->vertexDeclaration;
    declaration->addElement(0, 0, Ogre::VET_FLOAT3, Ogre::VES_POSITION);
    declaration->addElement(0, 12, Ogre::VET_FLOAT3, Ogre::VES_NORMAL);
    declaration->addElement(0, 24, Ogre::VET_FLOAT2, Ogre::VES_TEXTURE_COORDINATES, 0);
    Ogre::HardwareBufferManager& buffers = Ogre::HardwareBufferManager::getSingleton();
    m_VertexBuffer =
        buffers.createVertexBuffer(sizeof(Vertex), m_VertexCount, Ogre::HardwareBuffer::HBU_DYNAMIC_WRITE_ONLY);
    subMesh->vertexData->vertexBufferBinding->setBinding(0, m_VertexBuffer);
    m_IndexBuffer = buffers.createIndexBuffer(Ogre::HardwareIndexBuffer::IT_16BIT, m_IndexCount,
                                              Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY);
    subMesh->indexData->indexBuffer = m_IndexBuffer;
    subMesh->indexData->indexStart = 0;
    subMesh->indexData->indexCount = m_IndexCount;
    if (!material.empty())
        subMesh->setMaterialName(material);
    m_Mesh->_setBounds(Ogre::AxisAlignedBox(Ogre::AxisAlignedBox::EXTENT_INFINITE));
    m_Mesh->_setBoundingSphereRadius(100000.0f);
    m_Mesh->load();

    if (!m_SceneNode)
        m_SceneNode = sceneManager->getRootSceneNode()->createChildSceneNode(
            "Water" + std::to_string(NextUniqueNameNumber()), Ogre::Vector3::ZERO, Ogre::Quaternion::IDENTITY);
    m_Entity = sceneManager->createEntity(m_Mesh);
    m_SceneNode->attachObject(m_Entity);
    m_Entity->setRenderQueueGroup(WaterRenderQueue);
    m_Entity->addVisibilityFlags(causticBit);
}

void TheFobriqueWater::DestroyMesh(Ogre::SceneManager* sceneManager)
{
    m_VertexBuffer.reset();
    m_IndexBuffer.reset();
    if (m_Entity)
    {
        m_Entity->detachFromParent();
        sceneManager->destroyEntity(m_Entity);
        m_Entity = nullptr;
    }
    if (m_Mesh)
    {
        Ogre::MeshManager::getSingleton().remove(m_Mesh->getName(), Ogre::RGN_AUTODETECT);
        m_Mesh.reset();
    }
    m_MeshDirty = true;
}
}
