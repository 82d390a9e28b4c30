#include "Common/Starry Sky/StarrySky.h"

#include "Common/Starry Sky/StarMesh.h"

#include "Common/Astronomy/AstronomicalSeries.h"
#include "Common/Effects/Astronomy/AstronomicalTime.h"

#include <EngineLog.h>
#include <EngineLookups.h>
#include <GeometryHelpers.h>
#include <MaterialCloning.h>
#include <RandomGenerators.h>
#include <SceneGraphUtil.h>
#include <SetNamedConstantIfExists.h>
#include <TFile.h>
#include <util.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreHardwareBufferManager.h>
#include <OgreMaterialManager.h>
#include <OgreMesh.h>
#include <OgreMeshManager.h>
#include <OgrePass.h>
#include <OgreResourceGroupManager.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreSubMesh.h>
#include <OgreTechnique.h>
#include <OgreTextureManager.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <iterator>

namespace
{
const float kPi = 3.14159265f;
const float kSmallest = 1.1920929e-7f;
const float kStarSphereRadius = 300000.0f;
const char* const kStarTexture = "Star01.dds";
const char* const kStarMaterial = "StarrySkyOrbelline";
const char* const kMagnitudeLimit = "StarrySky.Stars.OrbellineMode.MinVisibleMagnitude";
const char* const kMinimumScale = "StarrySky.Stars.OrbellineMode.MinVisibleScale";
const char* const kMaximumScale = "StarrySky.Stars.OrbellineMode.MaxVisibleScale";
const char* const kAlphaBegin = "StarrySky.Stars.OrbellineMode.AlphaBegin";
const char* const kAlphaEnd = "StarrySky.Stars.OrbellineMode.AlphaEnd";
const char* const kLatitude = "StarrySky.GeoLocation.Latitude";
const char* const kLongitude = "StarrySky.GeoLocation.Longitude";

using StarVertex = StarMesh::FieldVertex;

// Locks a buffer for writing, or logs what failed and gives null.
void* LockForWriting(Ogre::HardwareBuffer& buffer, const char* what, const char* file, int line)
{
    void* data = nullptr;
    try
    {
        data = buffer.lock(Ogre::HardwareBuffer::HBL_DISCARD);
    }
    catch (const Ogre::Exception&)
    {
        data = nullptr;
    }
    if (!data)
        LogEngineMessage(FormatString("Error: Can't lock %s buffer. (%s:%i)", what, file, line));
    return data;
}
}

CStarrySky::CStarrySky(Ogre::SceneManager* sceneManager, TuningControl* tuning, bool withMoon)
    : CTuningControlListener(tuning)
    , m_SceneManager(sceneManager)
    , m_SunObject(withMoon)
{
}

CStarrySky::~CStarrySky()
{
    ClearParameterLinks();
    DestroyStarEntities();
    for (CPlanet* body : m_SunObject.Bodies())
    {
        if (body->node)
            DestroySceneNode(body->node);
        body->entity = nullptr;
        body->node = nullptr;
    }
    if (m_SpaceNode)
        m_SceneManager->destroySceneNode(m_SpaceNode);
    if (m_SkyNode)
        m_SceneManager->destroySceneNode(m_SkyNode);
}

void CStarrySky::Init()
{
    if (Ogre::ResourceGroupManager::getSingleton().resourceExists("General", kStarTexture))
        Ogre::TextureManager::getSingleton().load(kStarTexture, "General", Ogre::TEX_TYPE_2D, Ogre::MIP_UNLIMITED, 1.0f);
    else
        LogEngineMessage(std::string("StarrySky error: no texture \"") + kStarTexture + "\".");
    m_SkyNode = m_SceneManager->getRootSceneNode()->createChildSceneNode("StarrySky_node");
    m_SpaceNode = m_SkyNode->createChildSceneNode("Space_node");
    LinkTimeOffset(m_TuningControl);
    AddToTuning();
    TakeOverSpaceSpheres();
    LoadCatalogue();
    CreateStarMeshes();
    m_Initialised = true;
    for (CPlanet* body : m_SunObject.Bodies())
    {
        body->Init(m_SceneManager, m_TuningControl);
        if (body->entity)
            body->entity->setVisible(true);
    }
}

void CStarrySky::SetRenderQueueGroup(uint8_t group)
{
    m_RenderQueueGroup = group;
    for (Ogre::Entity* entity : m_StarEntities)
        entity->setRenderQueueGroup(m_RenderQueueGroup);
    for (Ogre::Entity* entity : m_SpaceEntities)
        entity->setRenderQueueGroup(static_cast<uint8_t>(m_RenderQueueGroup - 1));
}

void CStarrySky::AddToTuning()
{
    GetParameter(kMagnitudeLimit, 7.0f);
    GetParameter(kMinimumScale, 0.5f);
    GetParameter(kMaximumScale, 2.0f);
    AddParameterLink(kMagnitudeLimit, kMinimumScale, kMaximumScale, [this](float limit, float minimum, float maximum) {
        m_MaximumScale = std::max(maximum, 0.0f);
        m_MinimumScale = std::min(std::max(minimum, 0.0f), m_MaximumScale);
        const bool changed = std::fabs(limit - m_MagnitudeLimit) > kSmallest;
        m_MagnitudeLimit = limit;
        if (m_Initialised && changed)
            CreateStarMeshes();
    });
    GetParameter(kAlphaBegin, 0.2f);
    GetParameter(kAlphaEnd, 0.8f);
    AddParameterLink(kAlphaBegin, kAlphaEnd, [this](float begin, float end) {
        begin = std::clamp(begin, 0.0f, 1.0f);
        end = std::clamp(end, 0.0f, 1.0f);
        const bool changed = std::fabs(begin - m_AlphaBegin) > kSmallest || std::fabs(end - m_AlphaEnd) > kSmallest;
        m_AlphaBegin = begin;
        m_AlphaEnd = end;
        if (m_Initialised && changed)
            CreateStarMeshes();
    });
    GetParameter("StarrySky.Stars.TwinkleSpeed", 1.0f);
    AddParameterLink("StarrySky.Stars.TwinkleSpeed", [this](float speed) { m_TwinkleSpeed = speed; });
    // Settings that reach the star meshes rebuild them once the sky stands.
    const auto linkRebuilding = [this](const char* name, float defaultValue, float& member) {
        GetParameter(name, defaultValue);
        AddParameterLink(name, [this, &member](float value) {
            const bool changed = std::fabs(value - member) > kSmallest;
            member = value;
            if (m_Initialised && changed)
                CreateStarMeshes();
        });
    };
    linkRebuilding("StarrySky.Stars.TwinkleAmbient", 0.5f, m_TwinkleAmbient);
    LinkSpace();
    GetParameter(kLatitude, 37.010555f);
    GetParameter(kLongitude, -110.242775f);
    AddParameterLink(kLatitude, kLongitude, [this](float latitude, float longitude) {
        m_Latitude = latitude;
        m_Longitude = longitude;
        m_SunObject.Moon().observerLatitude = latitude;
        m_SunObject.Moon().observerLongitude = longitude;
    });
    linkRebuilding("StarrySky.ScalePowerFactor", 1.0f, m_ScalePower);
}

void CStarrySky::LinkSpace()
{
    const char* const* names = StarMesh::kSpaceParameters;
    for (int i = 0; i < 5; ++i)
        GetParameter(names[i], StarMesh::kSpaceDefaults[i]);
    // Scale and offset are tuned with the rest but move nothing.
    AddParameterLink(names[0], names[1], names[2], names[3], names[4],
                     [this](float roll, float pitch, float yaw, float, float) {
                         StarMesh::TurnSpaceNode(*m_SpaceNode, roll, pitch, yaw);
                         m_SpaceOrientation = m_SpaceNode->getOrientation();
                     });
}

void CStarrySky::TakeOverSpaceSpheres()
{
    for (const char* name : {"Space01", "Space02", "Space03"})
    {
        if (!m_SceneManager->hasEntity(name))
            continue;
        Ogre::Entity* entity = m_SceneManager->getEntity(name);
        if (Ogre::SceneNode* oldNode = entity->getParentSceneNode())
        {
            oldNode->detachObject(entity);
            m_SceneManager->destroySceneNode(oldNode);
        }
        m_SpaceNode->attachObject(entity);
        Ogre::SubEntity* subEntity = entity->getSubEntity(0);
        const std::string materialName = subEntity->getMaterialName();
        if (CloneMaterial("Space", materialName, "General"))
        {
            subEntity->setMaterialName(materialName, "General");
            if (Ogre::Pass* pass = FindFirstPass(subEntity->getMaterial()))
            {
                pass->setSceneBlending(Ogre::SBT_REPLACE);
                pass->setDepthCheckEnabled(false);
                pass->setDepthWriteEnabled(false);
            }
        }
        entity->setRenderQueueGroup(static_cast<uint8_t>(m_RenderQueueGroup - 1));
        entity->setVisible(true);
        m_SpaceEntities.push_back(entity);
    }
    m_SpaceNode->setScale(Ogre::Vector3(600.0f));
}

std::vector<Ogre::Entity*> CStarrySky::MirroredEntities() const
{
    const auto hidesWhatLiesBehind = [](Ogre::Entity* sphere) {
        const Ogre::Pass* pass = sphere->getNumSubEntities() > 0 ? FindFirstPass(sphere->getSubEntity(0)->getMaterial())
                                                                  : nullptr;
        return pass && pass->getSourceBlendFactor() == Ogre::SBF_ONE && pass->getDestBlendFactor() == Ogre::SBF_ZERO &&
               !pass->getDepthCheckEnabled() && pass->getAlphaRejectFunction() == Ogre::CMPF_ALWAYS_PASS &&
               pass->getColourWriteEnabled();
    };
    const auto last = std::find_if(m_SpaceEntities.rbegin(), m_SpaceEntities.rend(), hidesWhatLiesBehind);
    std::vector<Ogre::Entity*> mirrored(last == m_SpaceEntities.rend() ? m_SpaceEntities.begin() : std::prev(last.base()),
                                        m_SpaceEntities.end());
    mirrored.insert(mirrored.end(), m_StarEntities.begin(), m_StarEntities.end());
    return mirrored;
}

void CStarrySky::LoadCatalogue()
{
    m_Catalogue = StarCatalogue("stars.bin");
}

void CStarrySky::DestroyStarEntities()
{
    for (Ogre::Entity* entity : m_StarEntities)
    {
        const std::string meshName = entity->getMesh()->getName();
        if (Ogre::SceneNode* node = entity->getParentSceneNode())
            node->detachObject(entity);
        m_SceneManager->destroyEntity(entity);
        Ogre::MeshManager::getSingleton().remove(meshName, "General");
    }
    m_StarEntities.clear();
}

void CStarrySky::CreateStarMeshes()
{
    DestroyStarEntities();
    size_t visible = 0;
    float brightest = m_MagnitudeLimit;
    for (const StarRecord* star : m_Catalogue.Records())
    {
        if (star->magnitude <= m_MagnitudeLimit)
        {
            ++visible;
            brightest = std::min(brightest, star->magnitude);
        }
    }
    std::vector<const StarRecord*>::const_iterator next = m_Catalogue.Records().begin();
    while (visible > 0)
    {
        const size_t count = std::min(visible, kStarsPerMesh);
        BuildStarMesh(count, next, brightest);
        visible -= count;
    }
}

void CStarrySky::BuildStarMesh(size_t count, std::vector<const StarRecord*>::const_iterator& next, float brightest)
{
    const Ogre::MeshPtr mesh = StarMesh::Create(MakeUniqueName("StarrySky_Stars_Orbelline"), count, StarMesh::Layout::Field,
                                                kStarMaterial, __FILE__, __LINE__);
    const Ogre::HardwareVertexBufferSharedPtr& vertices =
        mesh->getSubMesh(0)->vertexData->vertexBufferBinding->getBuffer(0);

    // Brighter stars are bigger; with every star at the limit all take the smallest size.
    const float span = m_MagnitudeLimit - brightest;
    const float scaleRange = m_MaximumScale - m_MinimumScale;
    const float siderealTimeAtJ2000 = static_cast<float>(GreenwichSiderealTime(2451545.0, 0.0));
    const float referenceSpan = m_FaintestReferenceMagnitude - m_BrightestReferenceMagnitude;
    auto* vertex = static_cast<StarVertex*>(LockForWriting(*vertices, "vertex", __FILE__, __LINE__));
    for (size_t written = 0; written < count; ++next)
    {
        const StarRecord& star = **next;
        if (star.magnitude > m_MagnitudeLimit)
            continue;
        ++written;
        const float relative = span > 0.0f ? std::fabs(m_MagnitudeLimit - star.magnitude) / span : 0.0f;
        const float size = (std::pow(relative, m_ScalePower + 1.0f) * scaleRange + m_MinimumScale) * 1000.0f;

        float latitude = star.declination;
        float equinoxLongitude = star.rightAscension - siderealTimeAtJ2000;
        Ogre::Vector3 centre;
        SphericalToCartesian(centre, latitude, equinoxLongitude, kStarSphereRadius);
        const std::array<Ogre::Vector3, 4> corners = StarMesh::Quad(centre, size);

        const float q = (m_FaintestReferenceMagnitude - star.magnitude) / referenceSpan;
        float alpha;
        if (q <= m_AlphaBegin)
            alpha = m_AlphaBegin;
        else if (q >= m_AlphaEnd)
            alpha = m_AlphaEnd;
        else
            alpha = (q - m_AlphaBegin) / (m_AlphaEnd - m_AlphaBegin);
        const uint32_t colour = star.colour + (static_cast<uint32_t>(static_cast<int>(alpha * 255.0f)) << 24);
        const float phase1 = RandomFloat(0.0f, kPi);
        const float phase2 = RandomFloat(0.0f, kPi);

        if (!vertex)
            continue;
        for (int k = 0; k < 4; ++k)
        {
            *vertex++ = StarVertex{{corners[k].x, corners[k].y, corners[k].z},
                                   colour,
                                   {StarMesh::kCornerUV[k][0], StarMesh::kCornerUV[k][1]},
                                   {phase1, phase2}};
        }
    }
    if (!vertex)
    {
        // Nothing to draw from: no mesh for these stars.
        Ogre::MeshManager::getSingleton().remove(mesh);
        return;
    }
    vertices->unlock();

    Ogre::Entity* entity = m_SceneManager->createEntity(mesh->getName(), mesh);
    m_SkyNode->attachObject(entity);
    entity->setRenderQueueGroup(m_RenderQueueGroup);
    // Without the template the entity shows the engine's default material, which stays as it is.
    Ogre::SubEntity* subEntity = entity->getSubEntity(0);
    Ogre::Pass* pass = subEntity->getMaterialName() == kStarMaterial ? FindFirstPass(subEntity->getMaterial()) : nullptr;
    if (pass)
    {
        pass->setSceneBlending(Ogre::SBF_SOURCE_ALPHA, Ogre::SBF_ONE);
        pass->setDepthCheckEnabled(false);
        pass->setDepthWriteEnabled(false);
        if (pass->hasVertexProgram())
            SetNamedConstantIfExists(pass->getVertexProgramParameters(), "twinkleAmbient", m_TwinkleAmbient);
    }
    m_StarEntities.push_back(entity);
}

void CStarrySky::Update(float frameTime, Ogre::Camera* camera)
{
    const double julianDate = GetAstronomicalTime().GetJulianDate();
    const double turns = (julianDate - 2451545.0) * 1.0027379038908448;
    const float skyAngle = static_cast<float>(-2.0 * 3.14159265358979323846 * (turns - std::floor(turns)));

    float latitude = m_Latitude;
    float longitude = m_Longitude;
    Ogre::Vector3 zenith;
    SphericalToCartesian(zenith, latitude, longitude, 1.0f);
    // Turns the observer's zenith onto +Z, then its meridian into place. At
    // the poles the zenith already lies on the axis and any axis will do.
    // Angles from atan2 of sine and cosine: acos loses them near the poles.
    Ogre::Vector3 axis = zenith.crossProduct(Ogre::Vector3::UNIT_Z);
    const float zenithAngle = std::atan2(axis.length(), zenith.dotProduct(Ogre::Vector3::UNIT_Z));
    if (axis.length() > 0.0f)
        axis.normalise();
    else
        axis = Ogre::Vector3::UNIT_X;
    const Ogre::Quaternion toZenith(Ogre::Radian(-zenithAngle), axis);
    const Ogre::Vector3 v = toZenith * Ogre::Vector3::NEGATIVE_UNIT_X;
    const Ogre::Vector3 w = axis.crossProduct(zenith).normalisedCopy();
    Ogre::Vector3 u = v.crossProduct(w);
    const float meridianAngle = std::atan2(u.length(), v.dotProduct(w));
    if (u.length() > 0.0f)
        u.normalise();
    else
        u = zenith;
    const Ogre::Quaternion toMeridian(Ogre::Radian(meridianAngle), u);
    // The stars turn about the celestial pole first; then the turn that
    // takes the zenith up makes the sky the observer's. The bodies are
    // computed in the earth-fixed frame, already turned by the sky's angle.
    const Ogre::Quaternion observerTurn = (toMeridian * toZenith).Inverse();
    m_SkyNode->setOrientation(observerTurn * Ogre::Quaternion(Ogre::Radian(skyAngle), Ogre::Vector3::UNIT_Z));
    for (CPlanet* body : m_SunObject.Bodies())
        body->observerTurn = observerTurn;

    m_SpaceNode->setOrientation(m_SpaceOrientation);
    m_SkyNode->setPosition(camera->getDerivedPosition());
    m_SpaceNode->setScale(Ogre::Vector3(10000.0f));

    StarMesh::TwinklePhases& twinkle = StarMesh::SharedTwinklePhases();
    twinkle.first += frameTime * m_TwinkleSpeed;
    twinkle.second += (1.0f + RandomFloat(0.0f, 1.0f)) * frameTime * m_TwinkleSpeed;
    if (!m_StarEntities.empty())
    {
        Ogre::Pass* pass = FindFirstPass(m_StarEntities.front()->getSubEntity(0)->getMaterial());
        if (pass && pass->hasVertexProgram())
        {
            const Ogre::GpuProgramParametersSharedPtr parameters = pass->getVertexProgramParameters();
            SetNamedConstantIfExists(parameters, "time1", twinkle.first);
            SetNamedConstantIfExists(parameters, "time2", twinkle.second);
        }
    }
    m_SunObject.Update();
}
