#include "Lotavane/Water/CWaterHeightField.h"

#include <CGlobalTimer.h>
#include <OgreBASSSound.h>
#include <RandomGenerators.h>
#include <Rand15.h>
#include <util.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreHardwareBufferManager.h>
#include <OgreLogManager.h>
#include <OgreMeshManager.h>
#include <OgreResourceGroupManager.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubMesh.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace Lotavane3D
{
namespace
{
// The common point of three planes (Cramer's rule); the origin when two are parallel.
Ogre::Vector3 Intersect(const Ogre::Plane& a, const Ogre::Plane& b, const Ogre::Plane& c)
{
    const Ogre::Vector3& n1 = a.normal;
    const Ogre::Vector3& n2 = b.normal;
    const Ogre::Vector3& n3 = c.normal;
    const float det = n1.dotProduct(n2.crossProduct(n3));
    if (std::fabs(det) <= std::numeric_limits<float>::epsilon())
        return Ogre::Vector3::ZERO;
    return (n2.crossProduct(n3) * -a.d + n3.crossProduct(n1) * -b.d + n1.crossProduct(n2) * -c.d) / det;
}

// A draw of rand() % count that never divides by zero: 0 for no choice.
int RandomBelow(int count)
{
    return count > 0 ? Rand15() % count : 0;
}

constexpr int kMostStepsPerCall = 4;
constexpr int kDropReach = 6;
constexpr float kDropScale = 0.004f;
constexpr float kTexelEpsilon = 1.1920929e-7f;
constexpr float kWaterHeightFieldWarmUpStep = 0.03f;
constexpr int kSoundRepicks = 10;
}

CWaterHeightField::CWaterHeightField() = default;

CWaterHeightField::~CWaterHeightField()
{
    if (m_Entity)
    {
        Ogre::SceneManager* manager = m_Entity->_getManager();
        m_Node->detachAllObjects();
        manager->destroyEntity(m_Entity);
        manager->destroySceneNode(m_Node);
    }
    if (m_Mesh)
        Ogre::MeshManager::getSingleton().remove(m_Mesh);
}

void CWaterHeightField::SetGridSize(uint16_t visibleRows, uint16_t left, uint16_t right, uint16_t top, uint16_t bottom)
{
    m_VisibleRows = visibleRows;
    m_VisibleColumns = static_cast<uint16_t>(visibleRows * 1.3333334f);
    m_Left = left;
    m_Right = right;
    m_Top = top;
    m_Bottom = bottom;
    m_Width = static_cast<uint16_t>(left + m_VisibleColumns + right);
    m_Height = static_cast<uint16_t>(bottom + visibleRows + top);
}

void CWaterHeightField::AddCamera(Ogre::Camera* camera)
{
    BuildGrid(m_Grids[camera], camera);
}

void CWaterHeightField::BuildGrid(TCameraGrid& grid, Ogre::Camera* camera)
{
    const Ogre::Plane& right = camera->getFrustumPlane(Ogre::FRUSTUM_PLANE_RIGHT);
    const Ogre::Plane& left = camera->getFrustumPlane(Ogre::FRUSTUM_PLANE_LEFT);
    const Ogre::Plane& top = camera->getFrustumPlane(Ogre::FRUSTUM_PLANE_TOP);
    const Ogre::Plane& bottom = camera->getFrustumPlane(Ogre::FRUSTUM_PLANE_BOTTOM);
    const Ogre::Vector3 topRight = Intersect(right, top, waterPlane);
    const Ogre::Vector3 bottomRight = Intersect(right, bottom, waterPlane);
    const Ogre::Vector3 bottomLeft = Intersect(left, bottom, waterPlane);
    const Ogre::Vector3 topLeft = Intersect(left, top, waterPlane);
    m_FootprintCentre = (topRight + bottomLeft) * 0.5f;

    // A grid of one visible row has no spacing; its nodes all lie at the centre.
    const float rowSpans = std::max(static_cast<int>(m_VisibleRows) - 1, 1);
    const float cell = m_VisibleRows > 1 ? std::fabs(topRight.y - topLeft.y) / rowSpans : 0.0f;
    const float rowStep = std::copysign(cell, topLeft.y - topRight.y);
    const float columnStep = std::copysign(cell, bottomRight.x - topRight.x);
    const float firstX = m_FootprintCentre.x - (m_VisibleColumns - 1) * cell * 0.5f - m_Left * cell;
    const float firstY = m_FootprintCentre.y + (m_VisibleRows - 1) * cell * 0.5f + m_Top * cell;

    const size_t nodes = static_cast<size_t>(m_Width) * m_Height;
    grid.points.resize(nodes);
    for (int r = 0; r < m_Height; ++r)
        for (int c = 0; c < m_Width; ++c)
            grid.points[NodeIndex(c, r)] = Ogre::Vector3(firstX + c * columnStep, firstY + r * rowStep, m_FootprintCentre.z);
    grid.bufferOne.assign(nodes, 0.0f);
    grid.bufferTwo.assign(nodes, 0.0f);
    FindSteppedColumns(grid, {topRight, bottomRight, bottomLeft, topLeft}, firstX, columnStep);
}

void CWaterHeightField::FindSteppedColumns(TCameraGrid& grid, const Ogre::Vector3 (&corners)[4], float firstX,
                                           float columnStep) const
{
    grid.firstColumn = 0;
    grid.lastColumn = m_Width - 1;
    if (columnStep == 0.0f)
        return;
    float low = std::numeric_limits<float>::max(), high = std::numeric_limits<float>::lowest();
    for (const Ogre::Vector3& corner : corners)
    {
        const float column = (corner.x - firstX) / columnStep;
        low = std::min(low, column);
        high = std::max(high, column);
    }
    // A footprint that does not lie on the plane (NaN corners) keeps the whole grid.
    if (!(low <= high))
        return;
    const float first = std::floor(low) - m_Left, last = std::ceil(high) + m_Right;
    grid.firstColumn = static_cast<int>(std::clamp(first, 0.0f, static_cast<float>(m_Width - 1)));
    grid.lastColumn = static_cast<int>(std::clamp(last, static_cast<float>(grid.firstColumn), static_cast<float>(m_Width - 1)));
}

void CWaterHeightField::SelectCamera(Ogre::Camera* camera)
{
    if (!camera || camera == m_CurrentCamera)
        return;
    m_CurrentCamera = camera;
    m_CurrentGrid = &m_Grids[camera];
    if (!m_Mesh)
        MakeMesh();

    const size_t nodes = static_cast<size_t>(m_Width) * m_Height;
    m_Vertices.resize(nodes);
    ++m_Surface;
    if (m_CurrentGrid->points.size() != nodes)
        return;
    const float uSpan = std::max(static_cast<int>(m_VisibleColumns) - 1, 1);
    const float vSpan = std::max(static_cast<int>(m_VisibleRows) - 1, 1);
    for (int r = 0; r < m_Height; ++r)
    {
        for (int c = 0; c < m_Width; ++c)
        {
            TWaterVertex& vertex = m_Vertices[NodeIndex(c, r)];
            const Ogre::Vector3& point = m_CurrentGrid->points[NodeIndex(c, r)];
            vertex = TWaterVertex{point.x, point.y, point.z, 0.0f, 0.0f, 1.0f, (c - m_Left) / uSpan, (r - m_Top) / vSpan};
        }
    }
}

void CWaterHeightField::MakeMesh()
{
    m_Mesh = Ogre::MeshManager::getSingleton().createManual(MakeUniqueName("water_mesh"), "General");
    Ogre::SubMesh* sub = m_Mesh->createSubMesh();
    sub->useSharedVertices = false;
    sub->operationType = Ogre::RenderOperation::OT_TRIANGLE_STRIP;

    const size_t nodes = static_cast<size_t>(m_Width) * m_Height;
    sub->vertexData = new Ogre::VertexData();
    sub->vertexData->vertexCount = nodes;
    Ogre::VertexDeclaration* declaration = sub->vertexData->vertexDeclaration;
    declaration->addElement(0, 0, Ogre::VET_FLOAT3, Ogre::VES_POSITION);
    declaration->addElement(0, 12, Ogre::VET_FLOAT3, Ogre::VES_NORMAL);
    declaration->addElement(0, 24, Ogre::VET_FLOAT2, Ogre::VES_TEXTURE_COORDINATES);
    Ogre::HardwareBufferManager& buffers = Ogre::HardwareBufferManager::getSingleton();
    m_VertexBuffer = buffers.createVertexBuffer(sizeof(TWaterVertex), std::max<size_t>(nodes, 1),
                                                Ogre::HardwareBuffer::HBU_DYNAMIC_WRITE_ONLY);
    sub->vertexData->vertexBufferBinding->setBinding(0, m_VertexBuffer);

    std::vector<uint32_t> indices;
    AppendStripIndices(indices, m_Width, 0, m_Width - 2, 0, m_Height - 2);
    m_IndexBuffer = buffers.createIndexBuffer(IndexTypeFor(nodes), std::max<size_t>(indices.size(), 1),
                                              Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY);
    WriteIndices(*m_IndexBuffer, indices);
    sub->indexData->indexBuffer = m_IndexBuffer;
    sub->indexData->indexStart = 0;
    sub->indexData->indexCount = indices.size();

    m_Mesh->_setBounds(Ogre::AxisAlignedBox(Ogre::AxisAlignedBox::EXTENT_INFINITE));
    m_Mesh->_setBoundingSphereRadius(100000.0f);
    m_Mesh->load();

    Ogre::SceneManager* manager = m_CurrentCamera->getSceneManager();
    m_Entity = manager->createEntity(m_Mesh);
    m_Entity->setVisibilityFlags(m_Entity->getVisibilityFlags() | extraVisibilityFlags);
    m_Node = manager->getRootSceneNode()->createChildSceneNode();
    m_Node->attachObject(m_Entity);
    m_Entity->setRenderQueueGroup(40);
}

void CWaterHeightField::AppendStripIndices(std::vector<uint32_t>& indices, size_t width, int firstColumn,
                                           int lastColumn, int firstRow, int lastRow)
{
    const auto node = [width](int column, int row) { return static_cast<uint32_t>(row * width + column); };
    // Node columns: the cells' left corners and the last cell's right ones.
    const int lastNode = lastColumn + 1;
    for (int row = firstRow; row <= lastRow; ++row)
    {
        if (row > firstRow)
        {
            indices.push_back(node(lastNode, row));
            indices.push_back(node(firstColumn, row));
        }
        for (int column = firstColumn; column <= lastNode; ++column)
        {
            indices.push_back(node(column, row));
            indices.push_back(node(column, row + 1));
        }
    }
}

size_t CWaterHeightField::StripIndexCount(size_t width, size_t height)
{
    return height < 2 ? 0 : (height - 1) * 2 * width + (height - 2) * 2;
}

Ogre::HardwareIndexBuffer::IndexType CWaterHeightField::IndexTypeFor(size_t nodes)
{
    return nodes > 65536 ? Ogre::HardwareIndexBuffer::IT_32BIT : Ogre::HardwareIndexBuffer::IT_16BIT;
}

void CWaterHeightField::WriteIndices(Ogre::HardwareIndexBuffer& buffer, const std::vector<uint32_t>& indices)
{
    if (buffer.getType() == Ogre::HardwareIndexBuffer::IT_32BIT)
    {
        buffer.writeData(0, indices.size() * sizeof(uint32_t), indices.data(), true);
        return;
    }
    const std::vector<uint16_t> narrow(indices.begin(), indices.end());
    buffer.writeData(0, narrow.size() * sizeof(uint16_t), narrow.data(), true);
}

void CWaterHeightField::AddWaveGenerator(float sizeMin, float sizeMax, float timeMin, float timeMax,
                                         const std::vector<OgreBASS::CSound*>& sounds)
{
    TWaveGenerator generator;
    generator.sizeMin = sizeMin;
    generator.sizeMax = sizeMax;
    generator.timeMin = timeMin;
    generator.timeMax = timeMax;
    generator.nextTime = RandomFloat(timeMin, timeMax);
    for (OgreBASS::CSound* sound : sounds)
        generator.sounds.Add(sound);
    m_Generators.push_back(std::move(generator));
}

int CWaterHeightField::Step()
{
    const float period = 1.0f / updatesPerSecond;
    m_StepClock.Advance();
    int steps = 0;
    while (m_StepClock.elapsed > period)
    {
        ++steps;
        m_StepClock.elapsed = steps == kMostStepsPerCall ? 0.0f : m_StepClock.elapsed - period;
        RunStep();
    }
    return steps;
}

void CWaterHeightField::RunStep()
{
    if (!m_CurrentGrid || m_CurrentGrid->bufferOne.size() != static_cast<size_t>(m_Width) * m_Height)
        return;
    std::swap(m_CurrentGrid->bufferOne, m_CurrentGrid->bufferTwo);
    TCameraGrid& grid = *m_CurrentGrid;
    if (grid.lastColumn < grid.firstColumn)
    {
        // A grid made without a camera's footprint is stepped whole.
        grid.firstColumn = 0;
        grid.lastColumn = m_Width - 1;
    }
    RunGenerators(grid, grid.bufferOne);
    UpdateInterior(grid, grid.bufferOne, grid.bufferTwo);
    UpdateBorders(grid, grid.bufferOne, grid.bufferTwo);
    ++m_Surface;
}

void CWaterHeightField::RunGenerators(const TCameraGrid& grid, std::vector<float>& heights)
{
    m_GeneratorClock.Advance();
    const float now = m_GeneratorClock.elapsed;
    for (TWaveGenerator& generator : m_Generators)
    {
        if (now <= generator.nextTime)
            continue;
        const bool hasArea = generator.columnMin != -1 && generator.columnMax != -1 && generator.rowMin != -1 &&
                             generator.rowMax != -1;
        int column, row, radius;
        if (hasArea)
        {
            column = generator.columnMin + RandomBelow(generator.columnMax - generator.columnMin);
            row = generator.rowMin + RandomBelow(generator.rowMax - generator.rowMin);
            radius = 1;
        }
        else
        {
            // Drops fall where the surface is stepped.
            column = grid.firstColumn + RandomBelow(grid.lastColumn - grid.firstColumn + 1 - 6);
            row = RandomBelow(m_Height - 6);
            radius = 3;
        }
        const float strength = RandomFloat(generator.sizeMin, generator.sizeMax);
        StampDrop(heights, column + radius, row + radius, radius, strength);
        generator.nextTime += RandomFloat(generator.timeMin, generator.timeMax);
        if (soundsOn && !generator.sounds.m_Items.empty())
            PlayDropSound(generator);
    }
}

void CWaterHeightField::PlayDropSound(TWaveGenerator& generator)
{
    OgreBASS::CSound* sound = nullptr;
    for (int pick = 0; pick <= kSoundRepicks; ++pick)
    {
        sound = generator.sounds.Next();
        if (!sound || !sound->IsPlaying())
            break;
    }
    if (sound && !sound->IsPlaying())
        sound->Play(true);
}

void CWaterHeightField::StampDrop(std::vector<float>& heights, int column, int row, int radius, float strength) const
{
    for (int dr = -radius; dr <= radius; ++dr)
    {
        for (int dc = -radius; dc <= radius; ++dc)
        {
            const int c = column + dc;
            const int r = row + dr;
            if (c < 0 || r < 0 || c >= m_Width || r >= m_Height)
                continue;
            heights[NodeIndex(c, r)] += std::max(kDropReach - dc * dc - dr * dr, 0) * kDropScale * strength;
        }
    }
}

void CWaterHeightField::UpdateInterior(const TCameraGrid& grid, const std::vector<float>& a, std::vector<float>& b)
{
    const float keep = 2.0f - viscosity;
    const float fade = 1.0f - viscosity;
    for (int r = 1; r + 1 < m_Height; ++r)
    {
        const float* above = &a[NodeIndex(0, r - 1)];
        const float* here = &a[NodeIndex(0, r)];
        const float* below = &a[NodeIndex(0, r + 1)];
        float* previous = &b[NodeIndex(0, r)];
        TWaterVertex* vertex = &m_Vertices[NodeIndex(0, r)];
        for (int c = grid.firstColumn + 1; c < grid.lastColumn; ++c)
        {
            const float value = 0.25f * (here[c - 1] + here[c + 1] + above[c] + below[c]) - here[c] + keep * here[c] -
                                fade * previous[c];
            previous[c] = value;
            vertex[c].z = value;
            vertex[c].nx = (here[c - 1] - here[c + 1]) * normalScaleX;
            vertex[c].ny = (below[c] - above[c]) * normalScaleY;
        }
    }
}

void CWaterHeightField::UpdateBorders(const TCameraGrid& grid, const std::vector<float>& a, std::vector<float>& b)
{
    const auto edge = [&](size_t node, size_t n1, size_t n2, size_t n3) {
        b[node] = (a[n1] + a[n2] + a[n3]) * 0.33333334f - a[node] + 1.5f * a[node] - 0.5f * b[node];
    };
    const int lastRow = m_Height - 1;
    const int firstColumn = grid.firstColumn;
    const int lastColumn = grid.lastColumn;
    for (int c = firstColumn + 1; c < lastColumn; ++c)
    {
        edge(NodeIndex(c, 0), NodeIndex(c - 1, 0), NodeIndex(c + 1, 0), NodeIndex(c, 1));
        edge(NodeIndex(c, lastRow), NodeIndex(c - 1, lastRow), NodeIndex(c + 1, lastRow), NodeIndex(c, lastRow - 1));
    }
    // A band of one column has no inner neighbour to lean on.
    for (int r = 1; r < lastRow && firstColumn < lastColumn; ++r)
    {
        edge(NodeIndex(firstColumn, r), NodeIndex(firstColumn, r - 1), NodeIndex(firstColumn, r + 1),
             NodeIndex(firstColumn + 1, r));
        edge(NodeIndex(lastColumn, r), NodeIndex(lastColumn, r - 1), NodeIndex(lastColumn, r + 1),
             NodeIndex(lastColumn - 1, r));
    }
}

bool CWaterHeightField::NodeAt(float x, float y, int& column, int& row) const
{
    if (!m_CurrentGrid || m_CurrentGrid->points.empty())
        return false;
    const Ogre::Vector3& first = m_CurrentGrid->points.front();
    const Ogre::Vector3& last = m_CurrentGrid->points.back();
    const float spanX = last.x - first.x;
    const float spanY = last.y - first.y;
    if (spanX == 0.0f || spanY == 0.0f)
        return false;
    const float fc = (x - first.x) / spanX * (m_Width - 1);
    const float fr = (y - first.y) / spanY * (m_Height - 1);
    if (!(fc > -1.0f && fr > -1.0f))
        return false;
    column = static_cast<int>(fc);
    row = static_cast<int>(fr);
    return column >= 0 && row >= 0 && column < m_Width && row < m_Height;
}

void CWaterHeightField::AddDrop(float x, float y, float strength)
{
    int column = 0, row = 0;
    if (NodeAt(x, y, column, row))
        StampDrop(m_CurrentGrid->bufferOne, column, row, 3, strength);
}

float CWaterHeightField::GetHeight(float x, float y) const
{
    int column = 0, row = 0;
    if (!NodeAt(x, y, column, row) || column + 1 >= m_Width || row + 1 >= m_Height)
        return 0.0f;
    const auto corner = [&](int c, int r) {
        const Ogre::Vector3& p = m_CurrentGrid->points[NodeIndex(c, r)];
        return Ogre::Vector3(p.x, p.y, m_CurrentGrid->bufferOne[NodeIndex(c, r)]);
    };
    const Ogre::Vector3 p00 = corner(column, row), p10 = corner(column + 1, row);
    const Ogre::Vector3 p01 = corner(column, row + 1), p11 = corner(column + 1, row + 1);
    const auto side = [](const Ogre::Vector3& a, const Ogre::Vector3& b, float px, float py) {
        return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
    };
    const auto sameSide = [&](const Ogre::Vector3& a, const Ogre::Vector3& b, const Ogre::Vector3& opposite) {
        return side(a, b, x, y) * side(a, b, opposite.x, opposite.y) > 0.0f;
    };
    const bool inFirst = sameSide(p00, p10, p01) && sameSide(p10, p01, p00) && sameSide(p01, p00, p10);
    const Ogre::Vector3& a = inFirst ? p00 : p11;
    const Ogre::Vector3& b = inFirst ? p01 : p10;
    const Ogre::Vector3& c = inFirst ? p10 : p01;
    const auto cut = [y](const Ogre::Vector3& from, const Ogre::Vector3& to) {
        const float dy = to.y - from.y;
        return std::fabs(dy) <= kTexelEpsilon ? from : from + (to - from) * ((y - from.y) / dy);
    };
    const Ogre::Vector3 e1 = cut(a, b);
    const Ogre::Vector3 e2 = cut(c, b);
    const float dx = e2.x - e1.x;
    return std::fabs(dx) <= kTexelEpsilon ? 0.0f : e1.z + (x - e1.x) * (e2.z - e1.z) / dx;
}

bool CWaterHeightField::LoadFile(const std::string& fileName)
{
    Ogre::ResourceGroupManager* groups = Ogre::ResourceGroupManager::getSingletonPtr();
    if (!groups || !m_CurrentGrid)
        return false;
    std::string bytes;
    try
    {
        Ogre::DataStreamPtr stream = groups->openResource(fileName, Ogre::RGN_AUTODETECT);
        bytes = stream->getAsString();
    }
    catch (const Ogre::Exception&)
    {
        return false;
    }
    const auto read = [&bytes](size_t offset, auto& value) {
        if (offset + sizeof(value) <= bytes.size())
            std::memcpy(&value, bytes.data() + offset, sizeof(value));
    };
    uint32_t signature = 0;
    read(0, signature);
    if (signature != kFileSignature)
    {
        Ogre::LogManager::getSingleton().logMessage(Ogre::StringUtil::format(
            "%s invalid sign: %x != %x %u", fileName.c_str(), signature, kFileSignature, static_cast<unsigned>(bytes.size())));
        return false;
    }
    uint16_t columns = 0, rows = 0;
    read(8, columns);
    read(10, rows);
    if (columns != m_Width || rows != m_Height)
    {
        Ogre::LogManager::getSingleton().logMessage(Ogre::StringUtil::format("%s invalid water dimensions: %u %u != %u %u",
            fileName.c_str(), columns, rows, static_cast<unsigned>(m_Width), static_cast<unsigned>(m_Height)));
        return false;
    }
    const size_t nodes = static_cast<size_t>(m_Width) * m_Height;
    if (bytes.size() < kFileHeaderSize + 32 * nodes || m_CurrentGrid->bufferOne.size() != nodes)
    {
        Ogre::LogManager::getSingleton().logMessage(Ogre::StringUtil::format(
            "%s is too short: %u bytes", fileName.c_str(), static_cast<unsigned>(bytes.size())));
        return false;
    }
    read(12, m_FileFlag);
    m_Vertices.resize(nodes);
    ++m_Surface;
    size_t offset = kFileHeaderSize;
    for (int c = 0; c < m_Width; ++c)
    {
        for (int r = 0; r < m_Height; ++r, offset += 32)
        {
            const size_t node = NodeIndex(c, r);
            float record[8];
            std::memcpy(record, bytes.data() + offset, sizeof(record));
            m_CurrentGrid->bufferTwo[node] = record[0];
            m_CurrentGrid->bufferOne[node] = record[1];
            TWaterVertex& vertex = m_Vertices[node];
            vertex.x = record[2];
            vertex.y = record[3];
            vertex.z = record[4];
            vertex.nx = record[5];
            vertex.ny = record[6];
            vertex.nz = record[7];
        }
    }
    return true;
}

void CWaterHeightField::WarmUp(float seconds)
{
    const bool sounds = soundsOn;
    soundsOn = false;
    m_GeneratorClock.Restart(0.0f);
    for (float a = 0.0f; a < seconds; a += kWaterHeightFieldWarmUpStep)
    {
        m_GeneratorClock.Restart(a);
        m_StepClock.Restart(1.0f);
        Step();
    }
    if (m_CurrentGrid)
    {
        for (auto& [camera, grid] : m_Grids)
        {
            if (&grid == m_CurrentGrid || grid.bufferOne.size() != m_CurrentGrid->bufferOne.size())
                continue;
            grid.bufferOne = m_CurrentGrid->bufferOne;
            grid.bufferTwo = m_CurrentGrid->bufferTwo;
        }
    }
    soundsOn = sounds;
}

void CWaterHeightField::UploadVertices()
{
    if (!m_VertexBuffer || m_Vertices.empty() || m_UploadedSurface == m_Surface)
        return;
    m_UploadedSurface = m_Surface;
    void* target = m_VertexBuffer->lock(Ogre::HardwareBuffer::HBL_DISCARD);
    if (target)
        std::memcpy(target, m_Vertices.data(), std::min(m_Vertices.size() * sizeof(TWaterVertex), m_VertexBuffer->getSizeInBytes()));
    m_VertexBuffer->unlock();
}
}
