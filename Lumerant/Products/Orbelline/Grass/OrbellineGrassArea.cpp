#include "Orbelline/Grass/OrbellineGrassArea.h"

#include "Orbelline/Grass/GrassCacheFields.h"

#include <BlobCursor.h>
#include <BlobReaders.h>
#include <CSceneLoader.h>
#include <EngineException.h>
#include <EngineLog.h>
#include <GeometryHelpers.h>
#include <MaterialCloning.h>
#include <RandomGenerators.h>
#include <SetNamedConstantIfExists.h>
#include <util.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreHardwareBufferManager.h>
#include <OgreImage.h>
#include <OgreMaterialManager.h>
#include <OgreMath.h>
#include <OgreMeshManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreSubMesh.h>
#include <OgreTechnique.h>
#include <OgreTextureManager.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Orbelline3D
{
namespace
{
// Surface vertices: position at byte 0, texture coordinates at byte 24.
constexpr size_t kSurfaceVertexSize = 32;
constexpr size_t kSurfaceUVOffset = 24;
// Generation gives up after this many candidates per copy wanted.
constexpr uint64_t kCandidatesPerCopy = 100;

void YawPitchOf(const Ogre::Vector3& point, float& yaw, float& pitch)
{
    Ogre::Vector3 axis = Ogre::Vector3::UNIT_Z;
    Ogre::Vector3 reference = Ogre::Vector3::UNIT_Y;
    DirectionToYawPitch(point, axis, reference, yaw, pitch);
}

float ReadFloat(const uint8_t* bytes)
{
    float value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

void AppendFloats(std::vector<uint8_t>& bytes, std::initializer_list<float> values)
{
    for (const float value : values)
    {
        uint8_t raw[4];
        std::memcpy(raw, &value, 4);
        bytes.insert(bytes.end(), raw, raw + 4);
    }
}

Ogre::TexturePtr TextureOfUnit(Ogre::Entity* entity, unsigned short unit)
{
    Ogre::Pass* pass = entity->getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(0);
    if (unit >= pass->getNumTextureUnitStates())
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALIDPARAMS,
                    "The grass surface " + entity->getName() + " needs a density image and a lightmap",
                    "COrbellineGrassArea");
    return pass->getTextureUnitState(unit)->_getTexturePtr();
}

// The texture of that name, loaded into the group when it is not loaded yet.
Ogre::TexturePtr FindTexture(const std::string& name, const std::string& group)
{
    auto& textures = Ogre::TextureManager::getSingleton();
    Ogre::TexturePtr texture = textures.getByName(name, Ogre::RGN_AUTODETECT);
    if (!texture)
    {
        CSceneLoader loader;
        loader.SetResourceGroup(group);
        std::string resolved;
        loader.LoadTexture(name, resolved);
        texture = textures.getByName(resolved, Ogre::RGN_AUTODETECT);
        if (!texture && textures.resourceExists(resolved, Ogre::RGN_AUTODETECT))
            texture = textures.load(resolved, Ogre::RGN_AUTODETECT);
    }
    return texture;
}
}

COrbellineGrassArea::COrbellineGrassArea(TuningControl* tuning, Ogre::SceneManager* sceneManager,
                                         Ogre::Entity* surface, Ogre::Entity* sample)
    : CTuningControlListener(tuning)
    , m_SceneManager(sceneManager)
{
    BuildSurfaceTriangles(surface);
    m_DensityImage = TextureOfUnit(surface, 0);
    m_Lightmap = TextureOfUnit(surface, 1);
    ReadSample(sample);
    m_Name = surface->getName() + "_" + sample->getName();
    const Ogre::MaterialPtr& sampleMaterial = sample->getSubEntity(0)->getMaterial();
    CreateMaterial(sampleMaterial->getName(), sampleMaterial->getGroup());
    AddToTuning(m_Name);
    // Only now: the links' first calls must not generate.
    m_SampleMesh = sample->getMesh();
    Generate();
    for (Ogre::Entity* cell : m_Cells)
        if (cell)
            cell->setVisible(true);
}

COrbellineGrassArea::COrbellineGrassArea(TuningControl* tuning, Ogre::SceneManager* sceneManager,
                                         BlobCursor& cursor, const std::string& resourceGroup)
    : CTuningControlListener(tuning)
    , m_SceneManager(sceneManager)
{
    m_Name = ParsePaddedString(cursor);
    const std::string bladeTexture = ParsePaddedString(cursor);
    const std::string lightmapName = ParsePaddedString(cursor);
    const uint32_t cellCount = cursor.ReadU32();
    std::vector<CellData> cells;
    for (uint32_t c = 0; c < cellCount; ++c)
    {
        CellData cell;
        const uint32_t vertexCount = cursor.ReadU32();
        if (vertexCount != 0)
        {
            const uint32_t indexCount = cursor.ReadU32();
            cursor.ReadU32();
            const uint8_t* vertices = cursor.ReadBytes(uint64_t(vertexCount) * kVertexSize);
            const uint8_t* indices = cursor.ReadBytes(uint64_t(indexCount) * 4);
            cell.vertices.assign(vertices, vertices + size_t(vertexCount) * kVertexSize);
            cell.indices.resize(indexCount);
            std::memcpy(cell.indices.data(), indices, size_t(indexCount) * 4);
            if (std::any_of(cell.indices.begin(), cell.indices.end(),
                            [vertexCount](uint32_t index) { return index >= vertexCount; }))
                OGRE_EXCEPT(Ogre::Exception::ERR_INVALIDPARAMS,
                            cursor.GetSource() + ": a grass cell names a vertex it does not have",
                            "COrbellineGrassArea");
            // The cell's bounds are made of the positions: one that is no number breaks them.
            for (size_t v = 0; v < cell.vertices.size(); v += kVertexSize)
                for (size_t axis = 0; axis < 3; ++axis)
                    if (!std::isfinite(ReadFloat(cell.vertices.data() + v + axis * 4)))
                        OGRE_EXCEPT(Ogre::Exception::ERR_INVALIDPARAMS,
                                    cursor.GetSource() + ": a grass cell holds a position that is no number",
                                    "COrbellineGrassArea");
        }
        cells.push_back(std::move(cell));
    }

    AddToTuning(m_Name);
    m_Lightmap = FindTexture(lightmapName, resourceGroup);
    CreateMaterial(bladeTexture, resourceGroup);
    m_Cells.assign(cells.size(), nullptr);
    m_CellData.resize(cells.size());
    m_CellRects.assign(cells.size(), YawPitchRect());
    for (size_t c = 0; c < cells.size(); ++c)
    {
        if (cells[c].vertices.empty())
            continue;
        for (size_t v = 0; v < cells[c].vertices.size(); v += kVertexSize)
        {
            const uint8_t* vertex = cells[c].vertices.data() + v;
            float yaw, pitch;
            YawPitchOf(Ogre::Vector3(ReadFloat(vertex), ReadFloat(vertex + 4), ReadFloat(vertex + 8)), yaw, pitch);
            m_CellRects[c].Grow(yaw, pitch);
        }
        UploadCell(c, std::move(cells[c]));
    }
}

COrbellineGrassArea::~COrbellineGrassArea()
{
    DestroyCells();
    ClearParameterLinks();
    // The clone is the area's alone: left behind, every scene start would add one more.
    if (m_Material)
        Ogre::MaterialManager::getSingleton().remove(m_Material);
}

void COrbellineGrassArea::AddToTuning(const std::string& name)
{
    const auto link4 = [this](const std::string& prefix, Ogre::Vector4& target) {
        const char* const axes[] = {"X", "Y", "Z", "W"};
        for (int i = 0; i < 4; ++i)
            GetParameter(prefix + axes[i], target[i]);
        AddParameterLink(prefix + "X", prefix + "Y", prefix + "Z", prefix + "W",
                         [this, &target](float x, float y, float z, float w) {
                             target = Ogre::Vector4(x, y, z, w);
                             ApplyWaveConstants();
                         });
    };
    for (const char* axis : {"X", "Y", "Z"})
        GetParameter(std::string("Grass.WaveDistort.") + axis, m_WaveDistort[axis[0] - 'X']);
    AddParameterLink("Grass.WaveDistort.X", "Grass.WaveDistort.Y", "Grass.WaveDistort.Z",
                     [this](float x, float y, float z) {
                         m_WaveDistort = Ogre::Vector4(x, y, z, 0.0f);
                         ApplyWaveConstants();
                     });
    link4("Grass.WaveDirX.", m_WaveDirX);
    link4("Grass.WaveDirY.", m_WaveDirY);
    link4("Grass.WaveSpeed.", m_WaveSpeed);

    const std::string area = "Grass." + name + ".";
    GetParameter(area + "GrassCount", static_cast<float>(m_GrassCount));
    AddParameterLink(area + "GrassCount", [this](float count) {
        m_GrassCount = count > 0.0f ? static_cast<uint64_t>(count) : 0;
        Regenerate();
    });
    GetParameter(area + "VerticalSubdivs", static_cast<float>(m_Rows));
    GetParameter(area + "HorizontalSubdivs", static_cast<float>(m_Columns));
    AddParameterLink(area + "VerticalSubdivs", area + "HorizontalSubdivs", [this](float rows, float columns) {
        m_Rows = static_cast<uint64_t>(std::clamp(rows, 1.0f, 10.0f));
        m_Columns = static_cast<uint64_t>(std::clamp(columns, 1.0f, 10.0f));
        Regenerate();
    });
    GetParameter(area + "MinScale", m_fMinScale);
    GetParameter(area + "ScaleDelta", m_fScaleDelta);
    GetParameter(area + "TotalScale", m_fTotalScale);
    AddParameterLink(area + "MinScale", area + "ScaleDelta", area + "TotalScale",
                     [this](float minimum, float delta, float total) {
                         m_fMinScale = minimum;
                         m_fScaleDelta = delta;
                         m_fTotalScale = total;
                         Regenerate();
                     });
}

void COrbellineGrassArea::Regenerate()
{
    if (m_SampleMesh)
        Generate();
}

void COrbellineGrassArea::ApplyWaveConstants()
{
    if (!m_Material)
        return;
    Ogre::Pass* pass = m_Material->getTechnique(0)->getPass(0);
    if (!pass->hasVertexProgram())
        return;
    const Ogre::GpuProgramParametersSharedPtr parameters = pass->getVertexProgramParameters();
    SetNamedConstantIfExists(parameters, "waveDistort", m_WaveDistort);
    SetNamedConstantIfExists(parameters, "lightDistort", m_LightDistort);
    SetNamedConstantIfExists(parameters, "waveDirx", m_WaveDirX);
    SetNamedConstantIfExists(parameters, "waveDiry", m_WaveDirY);
    SetNamedConstantIfExists(parameters, "waveSpeed", m_WaveSpeed);
}

void COrbellineGrassArea::CreateMaterial(const std::string& bladeTexture, const std::string& textureGroup)
{
    Ogre::TexturePtr blade;
    const Ogre::MaterialPtr bladeMaterial =
        Ogre::MaterialManager::getSingleton().getByName(bladeTexture, Ogre::RGN_AUTODETECT);
    if (bladeMaterial && bladeMaterial->getTechnique(0)->getPass(0)->getNumTextureUnitStates() > 0)
        blade = bladeMaterial->getTechnique(0)->getPass(0)->getTextureUnitState(0)->_getTexturePtr();
    else if (!bladeMaterial)
        blade = FindTexture(bladeTexture, textureGroup);
    m_BladeTextureName = blade ? blade->getName() : bladeTexture;

    const std::string name = MakeUniqueName("grassMaterial");
    CloneMaterial("OrbellineGrass", name, Ogre::RGN_DEFAULT);
    m_Material = Ogre::MaterialManager::getSingleton().getByName(name, Ogre::RGN_DEFAULT);
    if (!m_Material)
        OGRE_EXCEPT(Ogre::Exception::ERR_ITEM_NOT_FOUND, "No material OrbellineGrass", "COrbellineGrassArea");
    Ogre::Pass* pass = m_Material->getTechnique(0)->getPass(0);
    if (Ogre::TextureUnitState* unit = pass->getTextureUnitState("Diffuse"); unit && blade)
        unit->setTexture(blade);
    if (Ogre::TextureUnitState* unit = pass->getTextureUnitState("Lightmap"); unit && m_Lightmap)
        unit->setTexture(m_Lightmap);
    ApplyWaveConstants();
}

void COrbellineGrassArea::BuildSurfaceTriangles(Ogre::Entity* surface)
{
    Ogre::SubMesh* subMesh = surface->getMesh()->getSubMesh(0);
    const Ogre::VertexData* vertexData =
        subMesh->useSharedVertices ? surface->getMesh()->sharedVertexData : subMesh->vertexData;
    const Ogre::IndexData* indexData = subMesh->indexData;
    if (!vertexData || vertexData->vertexBufferBinding->getBufferCount() != 1 || !indexData->indexBuffer ||
        indexData->indexBuffer->getType() != Ogre::HardwareIndexBuffer::IT_16BIT ||
        vertexData->vertexBufferBinding->getBuffer(0)->getVertexSize() != kSurfaceVertexSize)
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALIDPARAMS,
                    "The grass surface " + surface->getName() + " needs 32-byte vertices and 16-bit indices",
                    "COrbellineGrassArea");

    const Ogre::HardwareVertexBufferSharedPtr vertexBuffer = vertexData->vertexBufferBinding->getBuffer(0);
    std::vector<uint8_t> vertices(vertexBuffer->getSizeInBytes());
    vertexBuffer->readData(0, vertices.size(), vertices.data());
    std::vector<uint16_t> indices(indexData->indexCount);
    indexData->indexBuffer->readData(indexData->indexStart * 2, indices.size() * 2, indices.data());

    Ogre::SceneNode* node = surface->getParentSceneNode();
    const Ogre::Vector3 position = node ? node->_getDerivedPosition() : Ogre::Vector3::ZERO;
    const Ogre::Quaternion orientation = node ? node->_getDerivedOrientation() : Ogre::Quaternion::IDENTITY;
    const Ogre::Vector3 scale = node ? node->_getDerivedScale() : Ogre::Vector3::UNIT_SCALE;
    const size_t vertexCount = vertexData->vertexCount;
    for (size_t t = 0; t + 2 < indices.size(); t += 3)
    {
        SurfaceTriangle triangle;
        bool inside = true;
        for (int k = 0; k < 3; ++k)
        {
            const size_t index = vertexData->vertexStart + indices[t + k];
            inside = inside && indices[t + k] < vertexCount;
            if (!inside)
                break;
            const uint8_t* vertex = vertices.data() + index * kSurfaceVertexSize;
            const Ogre::Vector3 local(ReadFloat(vertex), ReadFloat(vertex + 4), ReadFloat(vertex + 8));
            triangle.corners[k] = position + (orientation * local) * scale;
            triangle.uv[k] = Ogre::Vector2(ReadFloat(vertex + kSurfaceUVOffset), ReadFloat(vertex + kSurfaceUVOffset + 4));
            float yaw, pitch;
            YawPitchOf(triangle.corners[k], yaw, pitch);
            triangle.rect.Grow(yaw, pitch);
            m_AreaRect.Grow(yaw, pitch);
        }
        if (inside)
            m_SurfaceTriangles.push_back(triangle);
    }
}

void COrbellineGrassArea::ReadSample(Ogre::Entity* sample)
{
    Ogre::SubMesh* subMesh = sample->getMesh()->getSubMesh(0);
    const Ogre::VertexData* vertexData =
        subMesh->useSharedVertices ? sample->getMesh()->sharedVertexData : subMesh->vertexData;
    const Ogre::VertexElement* position =
        vertexData ? vertexData->vertexDeclaration->findElementBySemantic(Ogre::VES_POSITION) : nullptr;
    const Ogre::VertexElement* uv =
        vertexData ? vertexData->vertexDeclaration->findElementBySemantic(Ogre::VES_TEXTURE_COORDINATES, 0) : nullptr;
    const Ogre::IndexData* indexData = subMesh->indexData;
    if (!position || !uv || position->getSource() != uv->getSource() || !indexData->indexBuffer ||
        indexData->indexBuffer->getType() != Ogre::HardwareIndexBuffer::IT_16BIT)
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALIDPARAMS,
                    "The grass sample " + sample->getName() + " needs positions, texture coordinates and 16-bit indices",
                    "COrbellineGrassArea");

    const Ogre::HardwareVertexBufferSharedPtr buffer = vertexData->vertexBufferBinding->getBuffer(position->getSource());
    std::vector<uint8_t> bytes(buffer->getSizeInBytes());
    buffer->readData(0, bytes.size(), bytes.data());
    const size_t stride = buffer->getVertexSize();
    for (size_t v = 0; v < vertexData->vertexCount; ++v)
    {
        const uint8_t* vertex = bytes.data() + (vertexData->vertexStart + v) * stride;
        const uint8_t* p = vertex + position->getOffset();
        const uint8_t* t = vertex + uv->getOffset();
        m_Sample.positions.emplace_back(ReadFloat(p), ReadFloat(p + 4), ReadFloat(p + 8));
        m_Sample.uv.emplace_back(ReadFloat(t), ReadFloat(t + 4));
    }
    m_Sample.indices.resize(indexData->indexCount);
    indexData->indexBuffer->readData(indexData->indexStart * 2, m_Sample.indices.size() * 2, m_Sample.indices.data());
    if (std::any_of(m_Sample.indices.begin(), m_Sample.indices.end(),
                    [this](uint16_t index) { return index >= m_Sample.positions.size(); }))
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALIDPARAMS, "The grass sample " + sample->getName() + " names a vertex it does not have",
                    "COrbellineGrassArea");
}

void COrbellineGrassArea::Generate()
{
    DestroyCells();
    m_CellRects.clear();
    if (m_GrassCount == 0 || !m_DensityImage)
        return;
    Ogre::Image density;
    m_DensityImage->convertToImage(density);

    const size_t cellCount = m_Rows * m_Columns;
    m_Cells.assign(cellCount, nullptr);
    m_CellData.assign(cellCount, CellData());
    m_CellRects.assign(cellCount, YawPitchRect());
    const std::vector<Instance> instances = GenerateInstances(density);
    for (uint64_t c = 0; c < cellCount; ++c)
    {
        const auto n = std::count_if(instances.begin(), instances.end(),
                                     [c](const Instance& instance) { return instance.cell == c; });
        LogEngineMessage(FormatString("%i: %i", static_cast<int>(c), static_cast<int>(n)));
        if (n > 0)
            FillCell(instances, c);
    }
}

std::vector<COrbellineGrassArea::Instance> COrbellineGrassArea::GenerateInstances(const Ogre::Image& density) const
{
    std::vector<Instance> instances;
    const float y0 = m_AreaRect.minYaw, y1 = m_AreaRect.maxYaw;
    const float p0 = m_AreaRect.minPitch, p1 = m_AreaRect.maxPitch;
    const float s0 = std::sin(p0), s1 = std::sin(p1);
    const float rowHeight = (p1 - p0) / m_Rows;
    const float columnWidth = (y1 - y0) / m_Columns;
    const uint64_t maxCandidates = kCandidatesPerCopy * m_GrassCount;
    const size_t width = density.getWidth(), height = density.getHeight();
    uint64_t candidates = 0;
    while (instances.size() < m_GrassCount && !m_AreaRect.IsEmpty() && width > 0 && height > 0)
    {
        if (candidates++ == maxCandidates)
        {
            LogEngineMessage(FormatString("%s: %s placed %lu of %lu copies in %lu tries; the density image leaves "
                                          "too little room.",
                                          __PRETTY_FUNCTION__, m_Name.c_str(),
                                          static_cast<unsigned long>(instances.size()),
                                          static_cast<unsigned long>(m_GrassCount),
                                          static_cast<unsigned long>(maxCandidates)));
            break;
        }
        const float pitch = std::asin(std::clamp(RandomFloat(0.0f, 1.0f) * (s1 - s0) + s0, -1.0f, 1.0f));
        const float yaw = RandomFloat(0.0f, 1.0f) * (y1 - y0) + y0;
        const Ogre::Vector3 direction = Ogre::Quaternion(Ogre::Radian(yaw), Ogre::Vector3::UNIT_Z) *
                                        Ogre::Quaternion(Ogre::Radian(pitch), Ogre::Vector3::NEGATIVE_UNIT_X) *
                                        Ogre::Vector3::NEGATIVE_UNIT_Y;
        Instance instance;
        if (!CastToSurface(direction, yaw, pitch, instance.position, instance.lightmapUV))
            continue;
        instance.angle = RandomFloat(0.0f, 6.2831853f);
        const size_t column = std::min(size_t(std::max(0.0f, instance.lightmapUV.x) * width), width - 1);
        const size_t row = std::min(size_t(std::max(0.0f, instance.lightmapUV.y) * height), height - 1);
        const float d = density.getColourAt(column, row, 0).r;
        const float size = (RandomFloat(0.0f, 1.0f) * m_fScaleDelta + 1.0f) * d;
        if (size < m_fMinScale)
            continue;
        instance.scale = size * m_fTotalScale;
        const float cellRow = rowHeight > 0.0f ? (pitch - p0) / rowHeight : 0.0f;
        const float cellColumn = columnWidth > 0.0f ? (yaw - y0) / columnWidth : 0.0f;
        const uint64_t r = static_cast<uint64_t>(std::clamp(cellRow, 0.0f, float(m_Rows - 1)));
        const uint64_t c = static_cast<uint64_t>(std::clamp(cellColumn, 0.0f, float(m_Columns - 1)));
        instance.cell = r * m_Columns + c;
        instances.push_back(instance);
    }
    return instances;
}

bool COrbellineGrassArea::CastToSurface(const Ogre::Vector3& direction, float yaw, float pitch, Ogre::Vector3& point,
                                        Ogre::Vector2& uv) const
{
    const Ogre::Ray ray(Ogre::Vector3::ZERO, direction);
    for (const SurfaceTriangle& triangle : m_SurfaceTriangles)
    {
        if (!triangle.rect.Contains(yaw, pitch))
            continue;
        const Ogre::Vector3& a = triangle.corners[0];
        const Ogre::Vector3& b = triangle.corners[1];
        const Ogre::Vector3& c = triangle.corners[2];
        const Ogre::RayTestResult hit = Ogre::Math::intersects(ray, a, b, c, true, true);
        if (!hit.first)
            continue;
        point = direction * hit.second;
        const float area = (b - a).crossProduct(c - a).length();
        if (area <= 0.0f)
            continue;
        const float wa = (b - point).crossProduct(c - point).length() / area;
        const float wb = (c - point).crossProduct(a - point).length() / area;
        const float wc = (a - point).crossProduct(b - point).length() / area;
        uv = triangle.uv[0] * wa + triangle.uv[1] * wb + triangle.uv[2] * wc;
        return true;
    }
    return false;
}

Ogre::Vector2 COrbellineGrassArea::LightmapUVAt(const Ogre::Vector3& position) const
{
    float yaw, pitch;
    YawPitchOf(position, yaw, pitch);
    Ogre::Vector3 point;
    Ogre::Vector2 uv;
    return CastToSurface(position.normalisedCopy(), yaw, pitch, point, uv) ? uv : Ogre::Vector2::ZERO;
}

void COrbellineGrassArea::FillCell(const std::vector<Instance>& instances, uint64_t cell)
{
    CellData data;
    for (const Instance& instance : instances)
    {
        if (instance.cell != cell)
            continue;
        const uint32_t base = static_cast<uint32_t>(data.vertices.size() / kVertexSize);
        for (const uint16_t index : m_Sample.indices)
            data.indices.push_back(base + index);
        const Ogre::Quaternion rotation =
            Ogre::Vector3::UNIT_Z.getRotationTo(instance.position, Ogre::Vector3::ZERO) *
            Ogre::Quaternion(Ogre::Radian(instance.angle), Ogre::Vector3::UNIT_Z);
        for (size_t v = 0; v < m_Sample.positions.size(); ++v)
        {
            const Ogre::Vector3 position = instance.position + rotation * m_Sample.positions[v] * instance.scale;
            Ogre::Vector2 lightmap = LightmapUVAt(position);
            if (lightmap == Ogre::Vector2::ZERO)
                lightmap = instance.lightmapUV;
            AppendFloats(data.vertices, {position.x, position.y, position.z, m_Sample.uv[v].x, m_Sample.uv[v].y,
                                         lightmap.x, lightmap.y});
        }
        float yaw, pitch;
        YawPitchOf(instance.position, yaw, pitch);
        m_CellRects[cell].Grow(yaw, pitch);
    }
    UploadCell(cell, std::move(data));
}

void COrbellineGrassArea::UploadCell(uint64_t cell, CellData data)
{
    const size_t vertexCount = data.vertices.size() / kVertexSize;
    Ogre::Entity* entity = CreateCellEntity(vertexCount, data.indices.size());
    Ogre::SubMesh* subMesh = entity->getMesh()->getSubMesh(0);
    subMesh->vertexData->vertexBufferBinding->getBuffer(0)->writeData(0, data.vertices.size(), data.vertices.data(),
                                                                      true);
    subMesh->indexData->indexBuffer->writeData(0, data.indices.size() * 4, data.indices.data(), true);
    Ogre::AxisAlignedBox bounds;
    for (size_t v = 0; v < vertexCount; ++v)
    {
        const uint8_t* vertex = data.vertices.data() + v * kVertexSize;
        bounds.merge(Ogre::Vector3(ReadFloat(vertex), ReadFloat(vertex + 4), ReadFloat(vertex + 8)));
    }
    entity->getMesh()->_setBounds(bounds, true);
    entity->getParentSceneNode()->needUpdate();
    m_Cells[cell] = entity;
    m_CellData[cell] = std::move(data);
}

Ogre::Entity* COrbellineGrassArea::CreateCellEntity(size_t vertexCount, size_t indexCount)
{
    const std::string name = MakeUniqueName("GrassArea");
    Ogre::MeshPtr mesh = Ogre::MeshManager::getSingleton().createManual(name, Ogre::RGN_DEFAULT);
    Ogre::SubMesh* subMesh = mesh->createSubMesh();
    subMesh->useSharedVertices = false;
    subMesh->operationType = Ogre::RenderOperation::OT_TRIANGLE_LIST;
    subMesh->vertexData = new Ogre::VertexData();
    subMesh->vertexData->vertexStart = 0;
    subMesh->vertexData->vertexCount = vertexCount;
    Ogre::VertexDeclaration* declaration = subMesh->vertexData->vertexDeclaration;
    declaration->addElement(0, 0, Ogre::VET_FLOAT3, Ogre::VES_POSITION);
    declaration->addElement(0, 12, Ogre::VET_FLOAT2, Ogre::VES_TEXTURE_COORDINATES, 0);
    declaration->addElement(0, 20, Ogre::VET_FLOAT2, Ogre::VES_TEXTURE_COORDINATES, 1);
    auto& buffers = Ogre::HardwareBufferManager::getSingleton();
    subMesh->vertexData->vertexBufferBinding->setBinding(
        0, buffers.createVertexBuffer(kVertexSize, vertexCount, Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY, false));
    subMesh->indexData->indexBuffer = buffers.createIndexBuffer(
        Ogre::HardwareIndexBuffer::IT_32BIT, indexCount, Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY, false);
    subMesh->indexData->indexStart = 0;
    subMesh->indexData->indexCount = indexCount;
    subMesh->setMaterialName(m_Material->getName(), m_Material->getGroup());
    mesh->load();
    Ogre::Entity* entity = m_SceneManager->createEntity(name, name, Ogre::RGN_DEFAULT);
    m_SceneManager->getRootSceneNode()->createChildSceneNode()->attachObject(entity);
    entity->setRenderQueueGroup(100);
    return entity;
}

size_t COrbellineGrassArea::Update(Ogre::Camera* camera, float time)
{
    size_t shown = 0;
    for (Ogre::Entity* cell : m_Cells)
    {
        if (!cell)
            continue;
        cell->setVisible(false);
        if (!m_bVisible || !camera->isVisible(cell->getWorldBoundingBox(true)))
            continue;
        cell->setVisible(true);
        ++shown;
        Ogre::Pass* pass = cell->getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(0);
        if (pass->hasVertexProgram())
            SetNamedConstantIfExists(pass->getVertexProgramParameters(), "time", time);
    }
    return shown;
}

void COrbellineGrassArea::SetAlpha(float alpha)
{
    for (Ogre::Entity* cell : m_Cells)
    {
        if (!cell)
            continue;
        Ogre::Pass* pass = cell->getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(0);
        if (pass->hasFragmentProgram())
            SetNamedConstantIfExists(pass->getFragmentProgramParameters(), "alpha", alpha);
    }
}

void COrbellineGrassArea::WriteInstances(std::ostream& out) const
{
    WriteGrassName(out, m_Name);
    WriteGrassName(out, m_BladeTextureName);
    WriteGrassName(out, m_Lightmap ? m_Lightmap->getName() : std::string());
    WriteGrassU32(out, static_cast<uint32_t>(m_Cells.size()));
    for (size_t c = 0; c < m_Cells.size(); ++c)
    {
        const CellData& data = m_CellData[c];
        if (!m_Cells[c])
        {
            WriteGrassU32(out, 0);
            continue;
        }
        WriteGrassU32(out, static_cast<uint32_t>(data.vertices.size() / kVertexSize));
        WriteGrassU32(out, static_cast<uint32_t>(data.indices.size()));
        WriteGrassU32(out, 4);
        out.write(reinterpret_cast<const char*>(data.vertices.data()), static_cast<std::streamsize>(data.vertices.size()));
        for (const uint32_t index : data.indices)
            WriteGrassU32(out, index);
    }
}

void COrbellineGrassArea::DestroyCells()
{
    for (Ogre::Entity* cell : m_Cells)
    {
        if (!cell)
            continue;
        const std::string mesh = cell->getMesh()->getName();
        Ogre::SceneNode* node = cell->getParentSceneNode();
        m_SceneManager->destroyEntity(cell);
        if (node)
            m_SceneManager->destroySceneNode(node);
        Ogre::MeshManager::getSingleton().remove(mesh, Ogre::RGN_DEFAULT);
    }
    m_Cells.clear();
    m_CellData.clear();
}
}
