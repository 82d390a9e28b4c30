#include "Orbelline/StarrySky/StarrySkyOrbelline.h"

#include "Orbelline/Groups/OrbellineObjectsGroup.h"
#include "Orbelline/Lines/LineRenderable.h"
#include "Orbelline/ObjectsDB/ObjectsDB.h"
#include "Orbelline/StarrySky/Constellation.h"
#include "Orbelline/StarrySky/ConstellationFile.h"
#include "Orbelline/StarrySky/Planet.h"
#include "Orbelline/StarrySky/SceneObjectIds.h"
#include "Orbelline/StarrySky/SkyFrameRotation.h"
#include "Orbelline/StarrySky/StarPickObject.h"
#include "Orbelline/Time/TimeSettings.h"

#include <Common/Astronomy/AstronomicalSeries.h>
#include <Common/Starry Sky/StarMesh.h>

#include <CSceneLoader.h>
#include <EngineLog.h>
#include <EngineLookups.h>
#include <GeometryHelpers.h>
#include <MaterialCloning.h>
#include <RandomGenerators.h>
#include <SetNamedConstantIfExists.h>
#include <TFile.h>
#include <util.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreHardwareBufferManager.h>
#include <OgreHardwareBuffer.h>
#include <OgreMaterialManager.h>
#include <OgreMeshManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreSubMesh.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>
#include <OgreTextureManager.h>
#include <OgreViewport.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

namespace Orbelline3D
{
namespace
{
const float kStarrySkyOrbellinePi = 3.14159265f;
const float kStarEdge = 500000.0f;
// Where an index-lock failure of the star meshes is reported from.
const char* const kStarMeshSource = "Lumerant/Products/Orbelline/StarrySky/StarrySkyOrbelline";
const int kStarMeshSourceLine = 293;

const char* const kSkyMapMagnitude = "StarrySky.Stars.StarrySkyMode.MinVisibleMagnitude";
const char* const kSkyMapMinScale = "StarrySky.Stars.StarrySkyMode.MinVisibleScale";
const char* const kSkyMapMaxScale = "StarrySky.Stars.StarrySkyMode.MaxVisibleScale";
const char* const kSkyMapAlphaBegin = "StarrySky.Stars.StarrySkyMode.AlphaBegin";
const char* const kSkyMapAlphaEnd = "StarrySky.Stars.StarrySkyMode.AlphaEnd";
const char* const kGlobeMagnitude = "StarrySky.Stars.OrbellineMode.MinVisibleMagnitude";
const char* const kGlobeMagnitudeLessStars = "StarrySky.Stars.OrbellineMode.MinVisibleMagnitudeLessStars";
const char* const kGlobeMinScale = "StarrySky.Stars.OrbellineMode.MinVisibleScale";
const char* const kGlobeMaxScale = "StarrySky.Stars.OrbellineMode.MaxVisibleScale";
const char* const kGlobeAlphaBegin = "StarrySky.Stars.OrbellineMode.AlphaBegin";
const char* const kGlobeAlphaEnd = "StarrySky.Stars.OrbellineMode.AlphaEnd";
const char* const kTwinkleSpeed = "StarrySky.Stars.TwinkleSpeed";
const char* const kTwinkleAmbient = "StarrySky.Stars.TwinkleAmbient";
const char* const kStarsMultiplier = "StarrySky.Constellations.StarsMultipler";
const char* const kLinesWidth = "StarrySky.Constellations.LinesWidth";
const char* const kConstellationsMode = "StarrySky.Test.ConstellationsMode";
const char* const kBoundaries = "StarrySky.Test.Boundaries";
const char* const kLinesIndent = "StarrySky.Constellations.LinesIndent";

struct FigureStarVertex
{
    float position[4];
    uint32_t colour;
    float corner[2];
};
static_assert(sizeof(FigureStarVertex) == 28, "a figure-star vertex is 28 bytes");

// A vertex of the sky's wide lines: the point and the segment's direction,
// signed by the side the vertex program pushes it to.
struct SkyLineVertex
{
    Ogre::Vector3 position;
    Ogre::Vector3 direction;
};
static_assert(sizeof(SkyLineVertex) == 24, "a sky line vertex is 24 bytes");

// Writes segment k from p to q: (q, u), (p, u), (p, -u), (q, -u) and two triangles.
void WriteSegment(SkyLineVertex*& vertex, uint16_t*& index, size_t k, const Ogre::Vector3& p, const Ogre::Vector3& q)
{
    const Ogre::Vector3 u = (q - p).normalisedCopy();
    *vertex++ = {q, u};
    *vertex++ = {p, u};
    *vertex++ = {p, -u};
    *vertex++ = {q, -u};
    const uint16_t first = static_cast<uint16_t>(k * 4);
    for (const int corner : {0, 1, 2, 0, 2, 3})
        *index++ = static_cast<uint16_t>(first + corner);
}

// The constellations mode of a tuning value: its integer part modulo 3.
int ModeOfValue(float value)
{
    const int remainder = static_cast<int>(value) % 3;
    return remainder == 0 ? 0 : (remainder == 1 ? 1 : 2);
}

using GlobeStarVertex = StarMesh::FieldVertex;

struct SkyMapStarVertex
{
    float position[4];
    float normal[3];
    uint32_t colour;
    float corner[2];
    float twinkle[2];
    float magnitude[2];
};
static_assert(sizeof(SkyMapStarVertex) == 56, "a sky-map star vertex is 56 bytes");

// A draw of 24 random bits of the shared generator, in [0, 1).
float Draw()
{
    return RandomFloat(0.0f, 1.0f);
}

// The sky-map stars' twinkle factors (x in [0.75, 0.9), y in [1.1, 1.25)),
// one pair per catalogue star, drawn once per process and kept. A later
// catalogue with more stars extends the table rather than reading past it.
std::vector<std::pair<float, float>>& TwinkleFactors(size_t count)
{
    static std::vector<std::pair<float, float>> factors;
    while (factors.size() < count)
    {
        const float y = 1.1f + 0.15f * Draw();
        const float x = 0.75f + 0.15f * Draw();
        factors.emplace_back(x, y);
    }
    return factors;
}

Ogre::Pass* FirstPassOf(const Ogre::Entity* entity)
{
    return FindFirstPass(entity->getSubEntity(0)->getMaterial());
}

template <typename T>
void SetVertexConstant(const Ogre::Entity* entity, const std::string& name, const T& value)
{
    Ogre::Pass* pass = entity ? FirstPassOf(entity) : nullptr;
    if (pass && pass->hasVertexProgram())
        SetNamedConstantIfExists(pass->getVertexProgramParameters(), name, value);
}

// A space sphere takes the "Space" template under its own material's name
// (the loaded look goes), drawn first and behind everything.
void UseSpaceMaterial(Ogre::Entity* sphere)
{
    sphere->setRenderQueueGroup(41);
    Ogre::SubEntity* subEntity = sphere->getSubEntity(0);
    const std::string material = subEntity->getMaterialName();
    if (!CloneMaterialDefaultGroup("Space", material))
        return;
    subEntity->setMaterialName(material);
    if (Ogre::Pass* pass = FirstPassOf(sphere))
    {
        pass->setSceneBlending(Ogre::SBT_REPLACE);
        pass->setDepthWriteEnabled(false);
        pass->setDepthCheckEnabled(false);
    }
}

void* LockDiscarding(Ogre::HardwareBuffer& buffer)
{
    return buffer.lock(Ogre::HardwareBuffer::HBL_DISCARD);
}
}

std::unordered_set<uint32_t> CStarrySky::StarEntry::GetObjectIDs()
{
    if (!idsResolved)
    {
        char name[32];
        std::snprintf(name, sizeof(name), "STAR_HD_%u", record->number);
        objectIds = SceneObjectIds(name);
        idsResolved = true;
    }
    return objectIds;
}

CStarrySky::CStarrySky(TuningControl* tuning, const std::string& language)
    : CTuningControlListener(tuning)
    , m_Language(language)
{
}

CStarrySky::~CStarrySky()
{
    // The picker outlives the sky: it keeps none of the sky's pick objects,
    // which point back into the sky. The captions' links go with their groups.
    ReleasePickObjects();
    DestroyCaptions(true);
    ClearParameterLinks();
    m_Constellations.clear();
    if (!m_SceneManager)
        return;
    if (m_PickNode)
        m_SceneManager->destroySceneNode(m_PickNode);
    DestroyEntities(m_SkyMapStarEntities);
    DestroyEntities(m_GlobeStarEntities);
    if (m_ConstellationStars)
        DestroyEntity(m_ConstellationStars);
    DeleteLineRenderable(m_ConstellationLines);
    DeleteLineRenderable(m_BoundaryLines);
    // The space spheres belong to the scene: they go with it, not with the node.
    if (m_SpaceNode)
        m_SpaceNode->detachAllObjects();
    if (m_SkyNode)
        m_SceneManager->destroySceneNode(m_SkyNode);
    if (m_SpaceNode)
        m_SceneManager->destroySceneNode(m_SpaceNode);
}

Ogre::Vector3 CStarrySky::SkyPosition(const StarRecord& star)
{
    static const double siderealAtJ2000 = GreenwichSiderealTime(2451545.0, 0.0);
    float latitude = star.declination;
    float longitude = static_cast<float>(static_cast<double>(star.rightAscension) - siderealAtJ2000);
    Ogre::Vector3 position;
    SphericalToCartesian(position, latitude, longitude, kRadius);
    return position;
}

void CStarrySky::InitStars(Ogre::SceneManager* sceneManager)
{
    m_SceneManager = sceneManager;
    LoadStarCatalogue();
    Ogre::SceneNode* root = m_SceneManager->getRootSceneNode();
    m_SkyNode = root->createChildSceneNode("StarrySky_node");
    m_SpaceNode = root->createChildSceneNode("Space_node");
    InitSpace();
    AddToTuning();
    if (!globeStarsHidden)
        CreateStarMeshes();
    m_StarsInitialised = true;
}

void CStarrySky::InitSolarSystem()
{
    m_SolarSystem.Init(m_SceneManager, m_TuningControl);
    for (CPlanet* body : m_SolarSystem.GetRenderOrder())
        if (body->entity)
            body->entity->setVisible(false);
}

void CStarrySky::InitConstellations(Ogre::SceneManager* constellationScene)
{
    if (!m_StarsInitialised)
    {
        LogEngineMessage(FormatString("%s: CStarrySky::InitStars should be called first.", __PRETTY_FUNCTION__));
        return;
    }
    LoadConstellations();
    BindConstellationEntities(constellationScene);
    CreateSkyMapStarMeshes();
    CreateConstellationStars();
    CreateConstellationLines();
    CreateBoundaryLines();
    m_BoundaryLines->setVisible(m_BoundariesVisible);
    m_ConstellationsInitialised = true;
    ApplyVisibility();
}

void CStarrySky::ReleaseConstellations()
{
    ReleasePickObjects();
    DestroyCaptions(true);
    m_ConstellationsInitialised = false;
    ApplyVisibility();
    DeleteLineRenderable(m_ConstellationLines);
    DeleteLineRenderable(m_BoundaryLines);
    DestroyEntities(m_SkyMapStarEntities);
    if (m_ConstellationStars)
        DestroyEntity(m_ConstellationStars);
    m_ConstellationStars = nullptr;
    m_Constellations.clear();
}

void CStarrySky::LoadConstellations()
{
    const TFile file("constellations.bin", true);
    if (!file.data)
        return;
    std::vector<ConstellationRecord> records;
    try
    {
        records = ReadConstellationFile(file.data, static_cast<size_t>(file.size), m_Stars.size());
    }
    catch (const std::runtime_error& error)
    {
        LogEngineMessage(FormatString("%s: constellations.bin refused, no constellations: %s", __PRETTY_FUNCTION__,
                                      error.what()));
        return;
    }
    static const double siderealAtJ2000 = GreenwichSiderealTime(2451545.0, 0.0);
    for (ConstellationRecord& record : records)
    {
        const std::string name = "CON_" + record.name;
        // The first of a name stays; a later one is read past and dropped.
        if (m_Constellations.count(name))
            continue;
        auto constellation = std::make_shared<CConstellation>(name, m_SceneManager, this);
        constellation->linesA = std::move(record.linesA);
        constellation->linesB = std::move(record.linesB);
        for (const std::pair<float, float>& corner : record.boundary)
        {
            float latitude = corner.second;
            float longitude = static_cast<float>(static_cast<double>(corner.first) - siderealAtJ2000);
            Ogre::Vector3 point;
            SphericalToCartesian(point, latitude, longitude, kRadius);
            constellation->boundary.push_back(point);
        }
        m_Constellations.emplace(name, std::move(constellation));
    }
}

void CStarrySky::BindConstellationEntities(Ogre::SceneManager* constellationScene)
{
    // Each artwork entity is named like its constellation; one that names
    // none is reported and skipped rather than failing the load.
    if (constellationScene)
    {
        std::set<std::string> names;
        for (const auto& entity : constellationScene->getMovableObjects("Entity"))
            names.insert(entity.first);
        for (const std::string& name : names)
        {
            const auto found = m_Constellations.find(name);
            if (found == m_Constellations.end())
                LogEngineMessage(FormatString("%s: %s names no constellation, skipped.", __PRETTY_FUNCTION__,
                                              name.c_str()));
            else
                found->second->CreateImage(m_TuningControl, constellationScene->getEntity(name), m_SkyNode);
        }
    }
    for (auto& [name, constellation] : m_Constellations)
        if (!constellation->IsImageCreated())
            constellation->ComputeCentre();
    const std::pair<const char*, const char*> companions[] = {{"CON_Carina", "CON_Puppis"},
                                                              {"CON_Carina", "CON_Vela"},
                                                              {"CON_Ophiuchus", "CON_Serpens Caput"},
                                                              {"CON_Ophiuchus", "CON_Serpens Cauda"}};
    for (const auto& [owner, companion] : companions)
    {
        const auto first = m_Constellations.find(owner);
        const auto second = m_Constellations.find(companion);
        if (first == m_Constellations.end() || second == m_Constellations.end())
            LogEngineMessage(FormatString("%s: %s or %s missing, not related.", __PRETTY_FUNCTION__, owner, companion));
        else
            first->second->related.push_back(second->second);
    }
}

const std::vector<std::vector<uint32_t>>* CStarrySky::ShownFigures(const CConstellation& constellation) const
{
    if (m_ConstellationsMode == 0)
        return nullptr;
    return m_ConstellationsMode == 1 ? &constellation.linesA : &constellation.linesB;
}

void CStarrySky::CreateConstellationStars()
{
    if (m_ConstellationStars)
        DestroyEntity(m_ConstellationStars);
    m_ConstellationStars = nullptr;
    float g = 40.0f;
    for (const StarEntry& star : m_Stars)
        g = std::min(g, star.record->magnitude);
    float h = -10.0f;
    std::set<uint32_t> figureStars;
    for (const auto& [name, constellation] : m_Constellations)
    {
        const std::vector<std::vector<uint32_t>>* shown = ShownFigures(*constellation);
        if (!shown)
            break;
        const std::vector<std::vector<uint32_t>>& other =
            shown == &constellation->linesA ? constellation->linesB : constellation->linesA;
        for (const std::vector<uint32_t>& strip : *shown)
            for (const uint32_t index : strip)
            {
                figureStars.insert(index);
                h = std::max(h, m_Stars[index].record->magnitude);
            }
        for (const std::vector<uint32_t>& strip : other)
            for (const uint32_t index : strip)
                h = std::max(h, m_Stars[index].record->magnitude);
    }
    if (figureStars.empty())
        return;

    const size_t n = figureStars.size();
    const std::string name = "StarrySky_ConStars_SS";
    const Ogre::MeshPtr mesh = Ogre::MeshManager::getSingleton().createManual(name + "_mesh", "General");
    Ogre::SubMesh* subMesh = mesh->createSubMesh();
    subMesh->useSharedVertices = false;
    subMesh->operationType = Ogre::RenderOperation::OT_TRIANGLE_LIST;
    subMesh->vertexData = new Ogre::VertexData();
    subMesh->vertexData->vertexCount = n * 4;
    Ogre::VertexDeclaration* declaration = subMesh->vertexData->vertexDeclaration;
    declaration->addElement(0, 0, Ogre::VET_FLOAT4, Ogre::VES_POSITION);
    declaration->addElement(0, 16, Ogre::VET_UBYTE4_NORM, Ogre::VES_DIFFUSE);
    declaration->addElement(0, 20, Ogre::VET_FLOAT2, Ogre::VES_TEXTURE_COORDINATES, 0);
    Ogre::HardwareBufferManager& buffers = Ogre::HardwareBufferManager::getSingleton();
    const Ogre::HardwareVertexBufferSharedPtr vertices =
        buffers.createVertexBuffer(sizeof(FigureStarVertex), n * 4, Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY);
    subMesh->vertexData->vertexBufferBinding->setBinding(0, vertices);
    // Every star at one magnitude takes the smallest size.
    const float range = h - g;
    auto* vertex = static_cast<FigureStarVertex*>(LockDiscarding(*vertices));
    for (const uint32_t index : figureStars)
    {
        const StarRecord& star = *m_Stars[index].record;
        const Ogre::Vector3 p = SkyPosition(star);
        const float relative = range > 0.0f ? (h - star.magnitude) / range : 0.0f;
        const float size = (relative * (m_SkyMap.maxScale - m_SkyMap.minScale) + m_SkyMap.minScale) *
                           m_ConstellationStarMultiplier;
        for (int k = 0; k < 4; ++k)
            *vertex++ = FigureStarVertex{{p.x, p.y, p.z, size},
                                         star.colour,
                                         {StarMesh::kCornerUV[k][0], StarMesh::kCornerUV[k][1]}};
    }
    vertices->unlock();
    subMesh->indexData->indexBuffer = buffers.createIndexBuffer(Ogre::HardwareIndexBuffer::IT_16BIT, n * 6,
                                                                Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY);
    subMesh->indexData->indexStart = 0;
    subMesh->indexData->indexCount = n * 6;
    auto* index = static_cast<uint16_t*>(LockDiscarding(*subMesh->indexData->indexBuffer));
    for (size_t j = 0; j < n; ++j)
        for (const int corner : {0, 1, 2, 2, 3, 0})
            *index++ = static_cast<uint16_t>(j * 4 + corner);
    subMesh->indexData->indexBuffer->unlock();

    const std::string material = name + "_material";
    if (CloneMaterial("StarrySkyBB", material, "General"))
    {
        subMesh->setMaterialName(material, "General");
        std::string resolved;
        if (CSceneLoader().LoadTexture("Star02.dds", resolved))
        {
            Ogre::TextureManager::getSingleton().load("Star02.dds", "General", Ogre::TEX_TYPE_2D, Ogre::MIP_DEFAULT, 1.0f);
            Ogre::Pass* pass = FindFirstPass(Ogre::MaterialManager::getSingleton().getByName(material));
            if (pass && pass->getNumTextureUnitStates() > 0)
                pass->getTextureUnitState(0)->setTextureName("Star02.dds");
        }
    }
    mesh->_setBounds(Ogre::AxisAlignedBox::BOX_INFINITE, true);
    mesh->load();

    m_ConstellationStars = m_SceneManager->createEntity(name, mesh->getName(), "General");
    m_SkyNode->attachObject(m_ConstellationStars);
    m_ConstellationStars->setRenderQueueGroupAndPriority(45, 100);
    if (Ogre::Pass* pass = m_ConstellationStars->getSubEntity(0)->getMaterialName() == material
                               ? FirstPassOf(m_ConstellationStars)
                               : nullptr)
    {
        pass->setSceneBlending(Ogre::SBT_ADD);
        pass->setDepthCheckEnabled(false);
        pass->setDepthWriteEnabled(false);
    }
    m_ConstellationStars->setVisible(m_ConstellationLinesVisible || m_StarCaptionsVisible ||
                                     m_ConstellationImagesVisible);
}

CLineRenderable* CStarrySky::MakeLineRenderable(const std::string& prefix, const std::string& material,
                                                size_t segments, const Ogre::ColourValue& colour, uint16_t priority)
{
    auto* renderable = new CLineRenderable(prefix);
    Ogre::RenderOperation operation;
    operation.operationType = Ogre::RenderOperation::OT_TRIANGLE_LIST;
    operation.useIndexes = true;
    operation.vertexData = new Ogre::VertexData();
    operation.vertexData->vertexStart = 0;
    operation.vertexData->vertexCount = segments * 4;
    Ogre::VertexDeclaration* declaration = operation.vertexData->vertexDeclaration;
    declaration->addElement(0, 0, Ogre::VET_FLOAT3, Ogre::VES_POSITION);
    declaration->addElement(0, 12, Ogre::VET_FLOAT3, Ogre::VES_NORMAL);
    operation.indexData = new Ogre::IndexData();
    operation.indexData->indexStart = 0;
    operation.indexData->indexCount = segments * 6;
    if (segments > 0)
    {
        Ogre::HardwareBufferManager& buffers = Ogre::HardwareBufferManager::getSingleton();
        operation.vertexData->vertexBufferBinding->setBinding(
            0, buffers.createVertexBuffer(sizeof(SkyLineVertex), segments * 4, Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY));
        operation.indexData->indexBuffer = buffers.createIndexBuffer(Ogre::HardwareIndexBuffer::IT_16BIT, segments * 6,
                                                                     Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY);
    }
    renderable->setRenderOperation(operation);
    renderable->setBoundingBox(Ogre::AxisAlignedBox::BOX_INFINITE);
    renderable->setVisibilityFlags(2);
    m_SkyNode->attachObject(renderable);
    renderable->setRenderQueueGroupAndPriority(43, priority);
    if (!CloneMaterial("StarrySkyLines", material, "General"))
        return renderable;
    renderable->ChangeMaterial(material);
    if (Ogre::Pass* pass = FindFirstPass(renderable->getMaterial()))
    {
        pass->setSceneBlending(Ogre::SBT_TRANSPARENT_ALPHA);
        pass->setDepthCheckEnabled(false);
        pass->setDepthWriteEnabled(false);
        if (pass->hasVertexProgram())
        {
            SetNamedConstantIfExists(pass->getVertexProgramParameters(), "color", colour);
            SetNamedConstantIfExists(pass->getVertexProgramParameters(), "alpha", 0.0f);
        }
    }
    return renderable;
}

void CStarrySky::DeleteLineRenderable(CLineRenderable*& renderable)
{
    if (!renderable)
        return;
    if (renderable->getParentSceneNode())
        renderable->getParentSceneNode()->detachObject(renderable);
    delete renderable;
    renderable = nullptr;
}

void CStarrySky::CreateConstellationLines()
{
    DeleteLineRenderable(m_ConstellationLines);
    std::vector<const std::vector<uint32_t>*> strips;
    size_t segments = 0;
    for (const auto& [name, constellation] : m_Constellations)
        if (const std::vector<std::vector<uint32_t>>* shown = ShownFigures(*constellation))
            for (const std::vector<uint32_t>& strip : *shown)
            {
                strips.push_back(&strip);
                segments += strip.empty() ? 0 : strip.size() - 1;
            }
    if (segments == 0)
        return;
    m_ConstellationLines = MakeLineRenderable("StarrySkyLine", "ConstellationsLines", segments, m_LineColour, 30);
    Ogre::RenderOperation operation;
    m_ConstellationLines->getRenderOperation(operation);
    auto* vertex = static_cast<SkyLineVertex*>(
        LockDiscarding(*operation.vertexData->vertexBufferBinding->getBuffer(0)));
    auto* index = static_cast<uint16_t*>(LockDiscarding(*operation.indexData->indexBuffer));
    size_t k = 0;
    for (const std::vector<uint32_t>* strip : strips)
        for (size_t i = 1; i < strip->size(); ++i)
        {
            const Ogre::Vector3 p = SkyPosition(*m_Stars[(*strip)[i - 1]].record);
            const Ogre::Vector3 q = SkyPosition(*m_Stars[(*strip)[i]].record);
            const Ogre::Vector3 u = (q - p).normalisedCopy();
            // Both ends pulled in; an indent past the segment swaps them.
            const float pull = std::min(m_LineIndent, (q - p).length());
            WriteSegment(vertex, index, k++, p + u * pull, q - u * pull);
        }
    operation.vertexData->vertexBufferBinding->getBuffer(0)->unlock();
    operation.indexData->indexBuffer->unlock();
    m_ConstellationLines->m_fLineWidth = m_LineWidthFactor * m_LineWidth;
    m_ConstellationLines->ApplyLineWidth();
    m_ConstellationLines->m_fWidthScale = m_DisplayScale;
    m_ConstellationLines->ApplyLineWidth();
    m_ConstellationLines->setVisible(m_ConstellationLinesVisible);
}

void CStarrySky::CreateBoundaryLines()
{
    DeleteLineRenderable(m_BoundaryLines);
    size_t segments = 0;
    for (const auto& [name, constellation] : m_Constellations)
        segments += constellation->boundary.size();
    m_BoundaryLines = MakeLineRenderable("BoundariesLine", "BoundariesLines", segments, m_BoundaryColour, 10);
    if (segments > 0)
    {
        Ogre::RenderOperation operation;
        m_BoundaryLines->getRenderOperation(operation);
        auto* vertex = static_cast<SkyLineVertex*>(
            LockDiscarding(*operation.vertexData->vertexBufferBinding->getBuffer(0)));
        auto* index = static_cast<uint16_t*>(LockDiscarding(*operation.indexData->indexBuffer));
        size_t k = 0;
        for (const auto& [name, constellation] : m_Constellations)
        {
            const std::vector<Ogre::Vector3>& ring = constellation->boundary;
            for (size_t i = 0; i < ring.size(); ++i)
                WriteSegment(vertex, index, k++, ring[i == 0 ? ring.size() - 1 : i - 1], ring[i]);
        }
        operation.vertexData->vertexBufferBinding->getBuffer(0)->unlock();
        operation.indexData->indexBuffer->unlock();
    }
    m_BoundaryLines->m_fLineWidth = 2.0f * m_BoundaryLineWidth * m_LineWidthFactor;
    m_BoundaryLines->ApplyLineWidth();
    m_BoundaryLines->m_fWidthScale = m_DisplayScale;
    m_BoundaryLines->ApplyLineWidth();
}

void CStarrySky::SetConstellationsMode(int mode)
{
    m_ConstellationsMode = mode;
    if (m_ConstellationsInitialised)
    {
        CreateSkyMapStarMeshes();
        CreateConstellationStars();
        CreateConstellationLines();
    }
    // The picked and captioned stars follow the figure set, once the owner
    // has set picking up (the pick node stands from then on).
    ReleasePickObjects();
    DestroyCaptions(false);
    if (m_ConstellationsInitialised && m_PickNode)
    {
        SetObjectPicker(m_ObjectPicker);
        InitCaptions();
    }
}

void CStarrySky::SetLineWidth(float displayScale)
{
    m_DisplayScale = displayScale;
    for (CLineRenderable* renderable : {m_ConstellationLines, m_BoundaryLines})
        if (renderable)
        {
            renderable->m_fWidthScale = displayScale;
            renderable->ApplyLineWidth();
        }
    for (COrbellineObjectsGroup* group : CaptionGroups())
        group->m_fDisplayScale = displayScale;
}

void CStarrySky::LoadStarCatalogue()
{
    m_Catalogue = StarCatalogue("stars.bin");
    m_Stars.clear();
    m_Stars.reserve(m_Catalogue.Size());
    for (const StarRecord* record : m_Catalogue.Records())
        m_Stars.push_back(StarEntry{record, nullptr, {}, false});
}

Ogre::MeshPtr CStarrySky::CreateStarMesh(const std::string& nameBase, size_t count, bool globe)
{
    const char* const material = globe ? "StarrySkyOrbelline" : "StarrySkySS";
    const Ogre::MeshPtr mesh =
        StarMesh::Create(MakeUniqueName(nameBase), count, globe ? StarMesh::Layout::Field : StarMesh::Layout::ScaledInShader,
                         material, kStarMeshSource, kStarMeshSourceLine);
    std::string resolved;
    if (CSceneLoader().LoadTexture("Star01.dds", resolved))
    {
        Ogre::TextureManager::getSingleton().load("Star01.dds", "General", Ogre::TEX_TYPE_2D, Ogre::MIP_DEFAULT, 1.0f);
        if (Ogre::Pass* pass = FindFirstPass(Ogre::MaterialManager::getSingleton().getByName(material)))
            if (pass->getNumTextureUnitStates() > 0)
                pass->getTextureUnitState(0)->setTextureName("Star01.dds");
    }
    return mesh;
}

void CStarrySky::AttachStarEntity(const Ogre::MeshPtr& mesh, Ogre::SceneBlendFactor destination, uint16_t priority,
                                  std::vector<Ogre::Entity*>& into)
{
    Ogre::Entity* entity = m_SceneManager->createEntity(mesh->getName(), mesh->getName(), "General");
    m_SkyNode->attachObject(entity);
    entity->setRenderQueueGroupAndPriority(45, priority);
    // Without the template the entity shows the engine's default material, which stays as it is.
    Ogre::SubEntity* subEntity = entity->getSubEntity(0);
    if (Ogre::Pass* pass = subEntity->getMaterialName() == mesh->getSubMesh(0)->getMaterialName()
                               ? FirstPassOf(entity)
                               : nullptr)
    {
        pass->setSceneBlending(Ogre::SBF_SOURCE_ALPHA, destination);
        pass->setDepthCheckEnabled(false);
        pass->setDepthWriteEnabled(false);
    }
    into.push_back(entity);
}

float CStarrySky::GlobeStarAlpha(float magnitude) const
{
    // Brighter stars are more opaque: the magnitude's place on the alpha
    // scale, mapped from [begin, end] onto [0, 1] without jumps.
    const float r = (m_FaintestMagnitude - magnitude) / (m_FaintestMagnitude - m_BrightestMagnitude);
    const float begin = m_Globe.alphaBegin;
    const float end = m_Globe.alphaEnd;
    if (end <= begin)
        return r >= end ? 1.0f : 0.0f;
    return std::clamp((r - begin) / (end - begin), 0.0f, 1.0f);
}

void CStarrySky::CreateStarMeshes()
{
    DestroyEntities(m_GlobeStarEntities);
    const float limit = fewerStars ? m_Globe.minVisibleMagnitudeLessStars : m_Globe.minVisibleMagnitude;
    size_t visible = 0;
    float brightest = limit;
    for (const StarEntry& star : m_Stars)
    {
        if (star.record->magnitude <= limit)
        {
            ++visible;
            brightest = std::min(brightest, star.record->magnitude);
        }
    }
    if (visible == 0)
        return;

    // Every star at one magnitude takes the smallest size.
    const float range = limit - brightest;
    const float scaleSpan = m_Globe.maxScale - m_Globe.minScale;
    size_t remaining = visible;
    size_t left = 0;
    Ogre::MeshPtr mesh;
    Ogre::HardwareVertexBufferSharedPtr buffer;
    GlobeStarVertex* vertex = nullptr;
    for (const StarEntry& star : m_Stars)
    {
        const StarRecord& record = *star.record;
        if (record.magnitude > limit)
            continue;
        if (left == 0)
        {
            if (remaining == 0)
            {
                LogEngineMessage("All stars should be created by now.");
                break;
            }
            left = std::min(remaining, StarMesh::kStarsPerMesh);
            remaining -= left;
            mesh = CreateStarMesh("StarrySky_Stars_Orbelline", left, true);
            buffer = mesh->getSubMesh(0)->vertexData->vertexBufferBinding->getBuffer(0);
            vertex = static_cast<GlobeStarVertex*>(LockDiscarding(*buffer));
        }
        const float distance = range > 0.0f ? std::fabs(m_Globe.minVisibleMagnitude - record.magnitude) / range : 0.0f;
        const float edge = (distance * scaleSpan + m_Globe.minScale) * starSizeFactor * kStarEdge;
        const std::array<Ogre::Vector3, 4> corners = StarMesh::Quad(SkyPosition(record), edge);
        const uint32_t alpha = static_cast<uint32_t>(GlobeStarAlpha(record.magnitude) * 255.0f);
        const uint32_t colour = record.colour + (alpha << 24);
        const float phase1 = Draw() * kStarrySkyOrbellinePi;
        const float phase2 = Draw() * kStarrySkyOrbellinePi;
        for (int k = 0; k < 4; ++k)
            *vertex++ = GlobeStarVertex{{corners[k].x, corners[k].y, corners[k].z},
                                        colour,
                                        {StarMesh::kCornerUV[k][0], StarMesh::kCornerUV[k][1]},
                                        {phase1, phase2}};
        if (--left == 0)
        {
            buffer->unlock();
            AttachStarEntity(mesh, Ogre::SBF_ONE, OGRE_RENDERABLE_DEFAULT_PRIORITY, m_GlobeStarEntities);
            SetVertexConstant(m_GlobeStarEntities.back(), "twinkleAmbient", m_TwinkleAmbient);
        }
    }
    ApplyVisibility();
}

void CStarrySky::CreateSkyMapStarMeshes()
{
    DestroyEntities(m_SkyMapStarEntities);
    const std::vector<std::pair<float, float>>& twinkle = TwinkleFactors(m_Stars.size());
    size_t remaining = m_Stars.size();
    size_t left = 0;
    Ogre::MeshPtr mesh;
    Ogre::HardwareVertexBufferSharedPtr buffer;
    SkyMapStarVertex* vertex = nullptr;
    for (size_t i = 0; i < m_Stars.size(); ++i)
    {
        if (left == 0)
        {
            left = std::min(remaining, StarMesh::kStarsPerMesh);
            remaining -= left;
            mesh = CreateStarMesh("StarrySky_Stars_SS", left, false);
            buffer = mesh->getSubMesh(0)->vertexData->vertexBufferBinding->getBuffer(0);
            vertex = static_cast<SkyMapStarVertex*>(LockDiscarding(*buffer));
        }
        const StarRecord& record = *m_Stars[i].record;
        const Ogre::Vector3 p = SkyPosition(record);
        const std::array<Ogre::Vector3, 4> corners = StarMesh::Quad(p, kStarEdge);
        for (int k = 0; k < 4; ++k)
            *vertex++ = SkyMapStarVertex{{corners[k].x, corners[k].y, corners[k].z, 1.0f},
                                         {p.x, p.y, p.z},
                                         record.colour,
                                         {StarMesh::kCornerUV[k][0], StarMesh::kCornerUV[k][1]},
                                         {twinkle[i].first, twinkle[i].second},
                                         {record.magnitude, 0.0f}};
        if (--left == 0)
        {
            buffer->unlock();
            AttachStarEntity(mesh, Ogre::SBF_ONE_MINUS_SOURCE_ALPHA, 10, m_SkyMapStarEntities);
        }
    }
    SetSkyMapStarConstants();
}

void CStarrySky::SetSkyMapStarConstants()
{
    if (m_SkyMapStarEntities.empty())
        return;
    const float limit = m_SkyMap.minVisibleMagnitude;
    float brightest = limit;
    for (const StarEntry& star : m_Stars)
        brightest = std::min(brightest, star.record->magnitude);
    const Ogre::Entity* first = m_SkyMapStarEntities.front();
    SetVertexConstant(first, "twinkleAmbient", m_TwinkleAmbient);
    SetVertexConstant(first, "minVisibleMagn", limit);
    SetVertexConstant(first, "magnAmplitude", limit - brightest);
    SetVertexConstant(first, "minScale", m_SkyMap.minScale);
    SetVertexConstant(first, "scaleAmplitude", m_SkyMap.maxScale - m_SkyMap.minScale);
}

void CStarrySky::UpdateForScale(float scale)
{
    SetVertexConstant(m_ConstellationStars, "scale", std::clamp(scale, 0.0f, 1.0f));
}

void CStarrySky::InitSpace()
{
    for (const char* name : {"Space01", "Space02", "Space03"})
    {
        Ogre::Entity* entity = m_SceneManager->getEntity(name);
        if (Ogre::SceneNode* own = entity->getParentSceneNode())
        {
            own->detachObject(entity);
            m_SceneManager->destroySceneNode(own);
        }
        m_SpaceNode->attachObject(entity);
        UseSpaceMaterial(entity);
        entity->setVisible(true);
        m_SpaceSpheres.push_back(entity);
    }
    if (m_SceneManager->hasEntity("Space_low01"))
    {
        m_LowSpaceSphere = m_SceneManager->getEntity("Space_low01");
        UseSpaceMaterial(m_LowSpaceSphere);
        const float radius = m_LowSpaceSphere->getMesh()->getBoundingSphereRadius();
        if (Ogre::SceneNode* node = m_LowSpaceSphere->getParentSceneNode(); node && radius > 0.0f)
            node->setScale(Ogre::Vector3(kRadius / radius));
    }
    ApplyVisibility();
    m_SpaceNode->setScale(Ogre::Vector3(kSpaceScale));
}

void CStarrySky::ApplyVisibility()
{
    const bool lowDetail = globeStarsHidden && !m_ConstellationsInitialised;
    if (m_LowSpaceSphere)
        m_LowSpaceSphere->setVisible(lowDetail);
    for (Ogre::Entity* sphere : m_SpaceSpheres)
        sphere->setVisible(!m_LowSpaceSphere || !lowDetail);

    const bool wanted = !globeStarsHidden && !m_ConstellationsInitialised;
    if (!wanted)
        DestroyEntities(m_GlobeStarEntities);
    else if (m_GlobeStarEntities.empty())
        CreateStarMeshes();
    else
        for (Ogre::Entity* entity : m_GlobeStarEntities)
            entity->setVisible(true);
}

void CStarrySky::Update(float frameTime, float captionScale, bool skyMapView, const CSun* sun, Ogre::Viewport* viewport)
{
    m_CaptionScale = captionScale;
    if (!viewport || !m_StarsInitialised)
        return;

    const double days = (GetTimeSettings().GetJulianDate() - 2451545.0) * 1.0027379038908448;
    const float angle = static_cast<float>(-2.0 * 3.14159265358979323846 * (days - std::floor(days)));
    const Ogre::Quaternion turn(Ogre::Radian(angle), Ogre::Vector3::UNIT_Z);
    m_SkyNode->setOrientation(turn);
    m_SpaceNode->setOrientation(turn * m_SpaceOrientation);
    SkyFrameRotation = Ogre::Quaternion(Ogre::Radian(-angle), Ogre::Vector3::UNIT_Z);
    UpdateConstellationImages(*viewport->getCamera(), turn);

    StarMesh::TwinklePhases& twinkle = StarMesh::SharedTwinklePhases();
    twinkle.first += frameTime * m_TwinkleSpeed;
    twinkle.second += (1.0f + Draw()) * frameTime * m_TwinkleSpeed;
    const float skyMap = skyMapView ? 1.0f : 0.0f;
    const auto writeTwinkle = [&](const std::vector<Ogre::Entity*>& field, float alpha) {
        if (field.empty())
            return;
        SetVertexConstant(field.front(), "time1", twinkle.first);
        SetVertexConstant(field.front(), "time2", twinkle.second);
        SetVertexConstant(field.front(), "alpha", alpha);
    };
    writeTwinkle(m_SkyMapStarEntities, skyMap);
    writeTwinkle(m_GlobeStarEntities, 1.0f - skyMap);
    for (CLineRenderable* renderable : {m_ConstellationLines, m_BoundaryLines})
    {
        Ogre::Pass* pass = renderable ? FindFirstPass(renderable->getMaterial()) : nullptr;
        if (pass && pass->hasVertexProgram())
            SetNamedConstantIfExists(pass->getVertexProgramParameters(), "alpha", skyMap);
    }

    m_SolarSystem.Update(sun);
    StepCaptions(viewport);
}

void CStarrySky::UpdateConstellationImages(const Ogre::Camera& camera, const Ogre::Quaternion& skyRotation)
{
    const Ogre::Vector3 position = camera.getDerivedPosition();
    const Ogre::Vector3 direction = camera.getDerivedDirection();
    for (const auto& [name, constellation] : m_Constellations)
    {
        if (!constellation->IsImageCreated())
            continue;
        // Carina's artwork also lights for Puppis and Vela, and so on.
        bool visible = constellation->IsInView(position, direction, skyRotation);
        for (size_t i = 0; !visible && i < constellation->related.size(); ++i)
            visible = constellation->related[i]->IsInView(position, direction, skyRotation);
        constellation->GetImage().Update(direction, visible);
    }
}

void CStarrySky::SetConstellationImagesVisible(bool visible)
{
    m_ConstellationImagesVisible = visible;
    if (m_ConstellationStars)
        m_ConstellationStars->setVisible(m_ConstellationLinesVisible || m_StarCaptionsVisible ||
                                         m_ConstellationImagesVisible);
    for (const auto& [name, constellation] : m_Constellations)
        if (Ogre::Entity* artwork = constellation->GetImage().GetEntity())
            artwork->setVisible(visible);
}

void CStarrySky::SetSkyMapMinVisibleMagnitude(float magnitude)
{
    m_SkyMap.minVisibleMagnitude = magnitude;
    if (m_ConstellationsInitialised)
        SetSkyMapStarConstants();
}

void CStarrySky::SetBoundariesVisible(bool visible)
{
    m_BoundariesVisible = visible;
    if (m_BoundaryLines)
        m_BoundaryLines->setVisible(visible);
}

void CStarrySky::SetConstellationLinesVisible(bool visible)
{
    m_ConstellationLinesVisible = visible;
    if (m_ConstellationStars)
        m_ConstellationStars->setVisible(m_ConstellationLinesVisible || m_StarCaptionsVisible ||
                                         m_ConstellationImagesVisible);
    if (m_ConstellationLines)
        m_ConstellationLines->setVisible(visible);
}

std::set<std::string> CStarrySky::GetTextureNames() const
{
    std::set<std::string> names;
    for (const auto& [name, constellation] : m_Constellations)
        if (const Ogre::Entity* artwork = constellation->GetImage().GetEntity())
        {
            const Ogre::Pass* pass = FirstPassOf(artwork);
            if (pass && pass->getNumTextureUnitStates() > 0 && !pass->getTextureUnitState(0)->getTextureName().empty())
                names.insert(pass->getTextureUnitState(0)->getTextureName());
        }
    return names;
}

void CStarrySky::LinkConstellationImages()
{
    const auto forEachImage = [this](auto apply) {
        for (const auto& [name, constellation] : m_Constellations)
            if (constellation->IsImageCreated())
                apply(constellation->GetImage());
    };
    for (const char* channel : {".alpha", ".r", ".g", ".b"})
        GetParameter(std::string("StarrySky.Images.Color") + channel, 1.0f);
    AddParameterLink("StarrySky.Images.Color.alpha", "StarrySky.Images.Color.r", "StarrySky.Images.Color.g",
                     "StarrySky.Images.Color.b", [forEachImage](float a, float r, float g, float b) {
                         const auto channel = [](float value) {
                             return static_cast<uint32_t>(std::clamp(value * 255.0f, 0.0f, 255.0f));
                         };
                         CConstellationImage::SharedSettings().colour =
                             (channel(a) << 24) | (channel(b) << 16) | (channel(g) << 8) | channel(r);
                         forEachImage([](CConstellationImage& image) { image.UpdateGeometry(); });
                     });
    const char* const brightness[] = {"StarrySky.Images.MinBrightness", "StarrySky.Images.MaxBrightness",
                                      "StarrySky.Images.FixedMaxBrightnessAngle",
                                      "StarrySky.Images.MinBrightnessAngle", "StarrySky.Images.MaxBrightnessAngle"};
    const float brightnessDefaults[] = {0.0f, 1.0f, 10.0f, 40.0f, 5.0f};
    for (int i = 0; i < 5; ++i)
        GetParameter(brightness[i], brightnessDefaults[i]);
    AddParameterLink(brightness[0], brightness[1], brightness[2], brightness[3], brightness[4],
                     [forEachImage](float minimum, float maximum, float viewAngle, float angleA, float angleB) {
                         CConstellationImage::Settings& settings = CConstellationImage::SharedSettings();
                         const float toRadians = kStarrySkyOrbellinePi / 180.0f;
                         settings.minBrightness = minimum;
                         settings.maxBrightness = maximum;
                         settings.viewAngle = viewAngle * toRadians;
                         settings.brightnessAngleA = angleA * toRadians;
                         settings.brightnessAngleB = angleB * toRadians;
                         forEachImage([](CConstellationImage& image) { image.SetBrightnessParams(); });
                     });
    AddParameterLink("StarrySky.Images.AnimationTime",
                     [](float seconds) { CConstellationImage::SharedSettings().fadeDuration = seconds; });
}

void CStarrySky::AddToTuning()
{
    const struct
    {
        const char* name;
        float value;
    } defaults[] = {{kSkyMapMagnitude, 7.0f},       {kSkyMapMinScale, 0.5f},          {kSkyMapMaxScale, 2.0f},
                    {kSkyMapAlphaBegin, 0.2f},      {kSkyMapAlphaEnd, 0.8f},          {kGlobeMagnitude, 7.0f},
                    {kGlobeMagnitudeLessStars, 6.5f}, {kGlobeMinScale, 0.5f},         {kGlobeMaxScale, 2.0f},
                    {kGlobeAlphaBegin, 0.2f},       {kGlobeAlphaEnd, 0.8f},           {kTwinkleSpeed, 1.0f},
                    {kTwinkleAmbient, 0.5f},        {kStarsMultiplier, 2.0f},
                    {kLinesWidth, 1.0f},            {kConstellationsMode, 1.0f},      {kBoundaries, 1.0f},
                    {kLinesIndent, 3.0f}};
    for (const auto& parameter : defaults)
        GetParameter(parameter.name, parameter.value);

    // Negative scales count as 0; the smaller never exceeds the larger.
    const auto scales = [](float minimum, float maximum, float& minScale, float& maxScale) {
        maxScale = std::max(maximum, 0.0f);
        minScale = std::min(std::max(minimum, 0.0f), maxScale);
    };
    AddParameterLink(kSkyMapMagnitude, kSkyMapMinScale, kSkyMapMaxScale, [this, scales](float limit, float minimum, float maximum) {
        m_SkyMap.minVisibleMagnitude = limit;
        scales(minimum, maximum, m_SkyMap.minScale, m_SkyMap.maxScale);
        if (m_ConstellationsInitialised)
            SetSkyMapStarConstants();
    });
    AddParameterLink(kSkyMapAlphaBegin, kSkyMapAlphaEnd, [this](float begin, float end) {
        m_SkyMap.alphaBegin = std::clamp(begin, 0.0f, 1.0f);
        m_SkyMap.alphaEnd = std::clamp(end, 0.0f, 1.0f);
        if (m_ConstellationsInitialised)
            CreateSkyMapStarMeshes();
    });
    AddParameterLink(kGlobeMagnitude, kGlobeMagnitudeLessStars, kGlobeMinScale, kGlobeMaxScale,
                     [this, scales](float limit, float fewerLimit, float minimum, float maximum) {
                         m_Globe.minVisibleMagnitude = limit;
                         m_Globe.minVisibleMagnitudeLessStars = fewerLimit;
                         scales(minimum, maximum, m_Globe.minScale, m_Globe.maxScale);
                         if (m_StarsInitialised)
                             CreateStarMeshes();
                     });
    AddParameterLink(kGlobeAlphaBegin, kGlobeAlphaEnd, [this](float begin, float end) {
        m_Globe.alphaBegin = std::clamp(begin, 0.0f, 1.0f);
        m_Globe.alphaEnd = std::clamp(end, 0.0f, 1.0f);
        if (m_StarsInitialised)
            CreateStarMeshes();
    });
    AddParameterLink(kStarsMultiplier, [this](float multiplier) {
        m_ConstellationStarMultiplier = multiplier;
        if (m_ConstellationsInitialised)
        {
            CreateSkyMapStarMeshes();
            CreateConstellationStars();
        }
        if (m_StarsInitialised && !globeStarsHidden)
            CreateStarMeshes();
    });
    AddParameterLink(kLinesIndent, [this](float indent) {
        m_LineIndent = indent * 500000.0f;
        if (m_ConstellationsInitialised)
            CreateConstellationLines();
    });
    AddParameterLink(kLinesWidth, "StarrySky.Constellations.BoundariesLinesWidth", "LineWidthFactor",
                     [this](float width, float boundaryWidth, float) {
                         m_LineWidth = std::max(width, 0.0f);
                         m_BoundaryLineWidth = std::max(boundaryWidth, 0.0f);
                         if (m_ConstellationLines)
                         {
                             m_ConstellationLines->m_fLineWidth = m_LineWidthFactor * m_LineWidth;
                             m_ConstellationLines->ApplyLineWidth();
                         }
                         if (m_BoundaryLines)
                         {
                             m_BoundaryLines->m_fLineWidth = m_LineWidthFactor * m_BoundaryLineWidth;
                             m_BoundaryLines->ApplyLineWidth();
                         }
                     });
    AddParameterLink(kConstellationsMode, [this](float value) { SetConstellationsMode(ModeOfValue(value)); });
    AddParameterLink(kBoundaries, [this](float value) {
        m_BoundariesVisible = (static_cast<int>(value) & 1) != 0;
        if (m_BoundaryLines)
            m_BoundaryLines->setVisible(m_BoundariesVisible);
    });
    const auto linkColour = [this](const std::string& prefix, Ogre::ColourValue& colour, CLineRenderable*& lines) {
        AddParameterLink(prefix + ".a", prefix + ".r", prefix + ".g", prefix + ".b",
                         [this, &colour, &lines](float a, float r, float g, float b) {
                             colour = Ogre::ColourValue(r, g, b, a);
                             Ogre::Pass* pass = m_ConstellationsInitialised && lines
                                                    ? FindFirstPass(lines->getMaterial())
                                                    : nullptr;
                             if (pass && pass->hasVertexProgram())
                                 SetNamedConstantIfExists(pass->getVertexProgramParameters(), "color", colour);
                         });
    };
    for (const char* channel : {".a", ".r", ".g", ".b"})
        GetParameter(std::string("StarrySky.Constellations.Color") + channel, 1.0f);
    linkColour("StarrySky.Constellations.Color", m_LineColour, m_ConstellationLines);
    linkColour("StarrySky.Constellations.BoundariesColor", m_BoundaryColour, m_BoundaryLines);
    AddParameterLink(kTwinkleSpeed, [this](float speed) { m_TwinkleSpeed = speed; });
    AddParameterLink(kTwinkleAmbient, [this](float ambient) {
        m_TwinkleAmbient = ambient;
        if (m_StarsInitialised && !globeStarsHidden)
            CreateStarMeshes();
        if (m_ConstellationsInitialised)
            CreateSkyMapStarMeshes();
    });
    LinkSpace();
    LinkConstellationImages();
    AddCaptionsToTuning();
}

void CStarrySky::LinkSpace()
{
    const char* const* names = StarMesh::kSpaceParameters;
    for (int i = 0; i < 5; ++i)
        GetParameter(names[i], StarMesh::kSpaceDefaults[i]);
    AddParameterLink(names[0], names[1], names[2], names[3], names[4],
                     [this](float roll, float pitch, float yaw, float scale, float offset) {
                         StarMesh::TurnSpaceNode(*m_SpaceNode, roll, pitch, yaw);
                         m_SpaceOrientation = m_SpaceNode->getOrientation();
                         m_SpaceNode->setPosition(m_SpaceOrientation.zAxis() * kSpaceScale * offset);
                         m_SpaceNode->setScale(kSpaceScale, kSpaceScale, kSpaceScale * scale);
                     });
}

void CStarrySky::DestroyEntity(Ogre::Entity* entity)
{
    if (Ogre::SceneNode* node = entity->getParentSceneNode())
        node->detachObject(entity);
    const std::string meshName = entity->getMesh()->getName();
    m_SceneManager->destroyEntity(entity);
    Ogre::MeshManager::getSingleton().remove(meshName, Ogre::RGN_AUTODETECT);
}

void CStarrySky::DestroyEntities(std::vector<Ogre::Entity*>& entities)
{
    for (Ogre::Entity* entity : entities)
        DestroyEntity(entity);
    entities.clear();
}
}
