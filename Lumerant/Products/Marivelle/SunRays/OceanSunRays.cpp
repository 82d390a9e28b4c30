#include "Marivelle/SunRays/OceanSunRays.h"

#include <EngineLog.h>
#include <InstancedGeometry.h>
#include <MaterialCloning.h>
#include <PerlinNoise.h>
#include <RandomGenerators.h>
#include <TuningControl.h>
#include <util.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreGpuProgramParams.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>

#include <algorithm>
#include <cmath>

namespace Marivelle3D
{
namespace
{
const char* const kRayEntity = "bb_Ray01";
const char* const kCausticCamera = "Camera_caustic_projection01";
const char* const kOceanSunRaysTemplate = "SunRaysInst";
constexpr float kFadeTime = 0.5f;
constexpr float kLongestOutOfView = 0.1f;
constexpr float kBreathing = 0.1f;
constexpr Ogre::uint8 kOceanSunRaysRenderQueue = 80;

Ogre::Pass* OceanSunRaysFirstPass(const Ogre::MaterialPtr& material)
{
    return material->getTechniques().at(0)->getPasses().at(0);
}
}

OceanSunRays::OceanSunRays() = default;

OceanSunRays::~OceanSunRays()
{
    // The geometry takes its batch out of the scene; then the rays go with their lists.
    m_Geometry.reset();
    m_FreeRays.clear();
    m_ActiveRays.clear();
    m_RayMaterial.reset();
}

float OceanSunRays::Parameter(const std::string& name, float defaultValue) const
{
    return m_Tuning ? m_Tuning->GetParameter(name, defaultValue).Value : defaultValue;
}

void OceanSunRays::LoadParameters(const std::string& prefix)
{
    if (!prefix.empty())
    {
        const std::string rays = prefix + ".SunRays";
        m_NumberOfRays = static_cast<uint32_t>(std::max(Parameter(rays + ".NumSunRays", 20.0f), 0.0f));
        m_AppearMaxDistance = Parameter(rays + ".AppearMaxDistance", 500.0f);
        m_AppearMinDistance = Parameter(rays + ".AppearMinDistance", 200.0f);
        m_AppearAreaWidth = Parameter(rays + ".AppearAreaWidth", 250.0f);
        m_ShowTimeTo = Parameter(rays + ".ShowTimeTo", 4.0f);
        m_ShowTimeFrom = Parameter(rays + ".ShowTimeFrom", 2.0f);
    }
    m_TexCoordMotion.x = Parameter("Caustic.TexCoordMove.x", 0.0f);
    m_TexCoordMotion.y = Parameter("Caustic.TexCoordMove.y", 0.0f);
    m_FramesPerSecond = std::max(Parameter("Caustic.FramesPerSecond", 32.0f), 1.0f);
    LinkAmbientSettings();
}

void OceanSunRays::LinkAmbientSettings()
{
    if (!m_Tuning)
        return;
    m_ColourFactor.b = Parameter("Ambient.SunRays.b", 0.25f);
    m_ColourFactor.g = Parameter("Ambient.SunRays.g", 0.25f);
    m_ColourFactor.r = Parameter("Ambient.SunRays.r", 0.25f);
    m_ColourFactor.a = 1.0f;
}

void OceanSunRays::Init(Ogre::SceneManager* sceneManager, TuningControl* tuning, const std::string& prefix)
{
    m_Tuning = tuning;
    LoadParameters(prefix);
    m_Time = 0.0f;
    m_SceneManager = sceneManager;

    m_CausticCamera = sceneManager->getCamera(kCausticCamera);
    m_CausticCamera->setProjectionType(Ogre::PT_ORTHOGRAPHIC);
    m_ProjectionWidth = Parameter("Caustic.ProjectionWidth", 0.0f);
    m_ProjectionHeight = Parameter("Caustic.ProjectionHeight", 0.0f);
    // A window of no size would leave the projection without an inverse.
    if (m_ProjectionWidth > 0.0f && m_ProjectionHeight > 0.0f)
        m_CausticCamera->setOrthoWindow(m_ProjectionWidth, m_ProjectionHeight);
    m_BaseProjection = m_CausticCamera->getProjectionMatrix();

    if (!sceneManager->hasEntity(kRayEntity))
    {
        LogEngineMessage(FormatString("%s: No entity found.", "Marivelle3D::OceanSunRays::Init"));
        return;
    }
    m_RayEntity = sceneManager->getEntity(kRayEntity);
    SetupRayMaterial(m_RayEntity);

    // The vertex program has room for so many alpha values.
    const Ogre::GpuConstantDefinition* alphas =
        OceanSunRaysFirstPass(m_RayMaterial)->getVertexProgramParameters()->_findNamedConstantDefinition("alphaValues");
    const uint32_t room = alphas ? static_cast<uint32_t>(alphas->arraySize) : 0u;
    if (m_NumberOfRays > room)
    {
        LogEngineMessage(FormatString("%s: %u rays, room for %u alpha values.", "Marivelle3D::OceanSunRays::Init",
                                      m_NumberOfRays, room));
        m_NumberOfRays = room;
    }

    m_Geometry = std::make_unique<InstancedGeometry>(sceneManager);
    m_AlphaValues.assign(m_NumberOfRays, 0.0f);
    for (uint32_t i = 0; i < m_NumberOfRays; ++i)
        m_Geometry->addEntity(m_RayEntity);
    m_Geometry->build();
    // The template only lends its shape: the copies are the rays.
    m_RayEntity->setVisible(false);

    Ogre::SceneNode* node = m_RayEntity->getParentSceneNode();
    const Ogre::Quaternion baseOrientation = node->getOrientation();
    node->_update(true, false);
    Ogre::AxisAlignedBox bounds = node->_getWorldAABB();
    bounds.setExtents(bounds.getMinimum() - node->getPosition(), bounds.getMaximum() - node->getPosition());
    int index = 0;
    for (const auto& object : m_Geometry->getInstances())
    {
        object->position = Ogre::Vector3::ZERO;
        object->orientation = baseOrientation;
        object->dirty = true;
        auto ray = std::make_shared<OceanSunRayInstanced>();
        ray->noisePhase = RandomFloat(-1000.0f, 1000.0f);
        ray->object = object;
        ray->bounds = bounds;
        ray->baseOrientation = baseOrientation;
        ray->index = index++;
        m_FreeRays.push_back(ray);
    }
    if (InstancedGeometry::InstancedRenderable* renderable = m_Geometry->getRenderable())
    {
        renderable->setVisible(true);
        renderable->setRenderQueueGroup(kOceanSunRaysRenderQueue);
    }
}

void OceanSunRays::SetupRayMaterial(Ogre::Entity* rayEntity)
{
    Ogre::SubEntity* subEntity = rayEntity->getSubEntity(0);
    const std::string sceneMaterial = subEntity->getMaterialName();
    const std::string cloneName = sceneMaterial + "_Caustic";
    CloneMaterial(kOceanSunRaysTemplate, cloneName, "");
    ReapplyCloneProperties(sceneMaterial, cloneName);
    m_RayMaterial = Ogre::MaterialManager::getSingleton().getByName(cloneName);

    Ogre::Pass* pass = OceanSunRaysFirstPass(m_RayMaterial);
    Ogre::TextureUnitState* unit = pass->getTextureUnitState("Projection");
    if (!unit)
        unit = pass->getTextureUnitState("Diffuse");
    if (unit)
    {
        unit->setProjectiveTexturing(true, m_CausticCamera);
        std::vector<Ogre::String> frames;
        for (unsigned int frame = 0; frame < unit->getNumFrames(); ++frame)
            frames.push_back(unit->getFrameTextureName(frame));
        if (!frames.empty())
            unit->setAnimatedTextureName(frames, static_cast<float>(frames.size()) / m_FramesPerSecond);
    }
    pass->setCullingMode(Ogre::CULL_NONE);
    pass->setDepthWriteEnabled(false);
    pass->setSceneBlending(Ogre::SBF_DEST_COLOUR, Ogre::SBF_SOURCE_COLOUR);
    pass->setAlphaRejectSettings(Ogre::CMPF_GREATER, 1, false);
    subEntity->setMaterial(m_RayMaterial);
}

bool OceanSunRays::Age(OceanSunRayInstanced& ray, float dt)
{
    ray.age += dt;
    ray.timeOutOfView += dt;
    Ogre::AxisAlignedBox box = ray.bounds;
    box.setExtents(box.getMinimum() + ray.object->position, box.getMaximum() + ray.object->position);
    float fade = 0.0f;
    if (visibilityCamera && visibilityCamera->isVisible(box))
    {
        ray.timeOutOfView = 0.0f;
        if (ray.age < kFadeTime)
            fade = 2.0f * ray.age;
        else if (ray.age > ray.lifeTime)
            ray.dead = true;
        else if (ray.lifeTime - ray.age < kFadeTime)
            fade = 2.0f * (ray.lifeTime - ray.age);
        else
            fade = 1.0f;
    }
    else if (ray.timeOutOfView > kLongestOutOfView)
    {
        ray.dead = true;
    }
    m_AlphaValues[ray.index] = (1.0f - std::cos(Ogre::Math::PI * fade)) / 2.0f;

    const float size =
        1.0f + kBreathing * static_cast<float>(PerlinNoise(2.0 * ray.age, ray.noisePhase, 0.0));
    ray.object->scale = Ogre::Vector3(size);
    ray.object->dirty = true;
    if (ray.dead)
        m_AlphaValues[ray.index] = 0.0f;
    return ray.dead;
}

void OceanSunRays::Appear(Ogre::Camera* camera, float lifeTime)
{
    m_ActiveRays.splice(m_ActiveRays.end(), m_FreeRays, std::prev(m_FreeRays.end()));
    OceanSunRayInstanced& ray = *m_ActiveRays.back();
    ray.lifeTime = lifeTime;
    ray.dead = false;
    ray.age = 0.0f;
    ray.timeOutOfView = 0.0f;
    ray.noisePhase = RandomFloat(-1000.0f, 1000.0f);

    const float side = RandomFloat(-m_AppearAreaWidth / 2.0f, m_AppearAreaWidth / 2.0f);
    const float distance = RandomFloat(m_AppearMinDistance, m_AppearMaxDistance);
    const Ogre::Vector3 eye = camera->getDerivedPosition();
    const Ogre::Vector3 view = camera->getDerivedDirection();
    const Ogre::Vector3 right = camera->getDerivedRight();
    // Every ray hangs at the template's height.
    const Ogre::Vector3 place(eye.x + right.x * side + view.x * distance, eye.y + right.y * side + view.y * distance,
                              m_RayEntity->getParentSceneNode()->getPosition().z);

    // Turned about its long axis so that its +y points away from the camera.
    const Ogre::Quaternion& base = ray.baseOrientation;
    const Ogre::Vector3 axis = base * Ogre::Vector3::UNIT_Z;
    const Ogre::Vector3 facing = base * Ogre::Vector3::UNIT_Y;
    const Ogre::Vector3 away = (eye - place).crossProduct(axis).crossProduct(axis);
    const Ogre::Quaternion turn =
        away.isZeroLength() ? Ogre::Quaternion::IDENTITY : facing.getRotationTo(away.normalisedCopy(), axis);
    ray.object->position = place;
    ray.object->orientation = turn * base;
    ray.object->dirty = true;
}

void OceanSunRays::Update(Ogre::Camera* camera, float dt)
{
    m_Time += dt;
    for (auto ray = m_ActiveRays.begin(); ray != m_ActiveRays.end();)
    {
        if (Age(**ray, dt))
        {
            auto dead = ray++;
            m_FreeRays.splice(m_FreeRays.end(), m_ActiveRays, dead);
        }
        else
        {
            ++ray;
        }
    }
    while (m_ActiveRays.size() < m_NumberOfRays)
    {
        const float lifeTime = RandomFloat(m_ShowTimeFrom, m_ShowTimeTo);
        if (m_FreeRays.empty())
            break;
        Appear(camera, lifeTime);
    }

    if (m_CausticCamera)
    {
        Ogre::Matrix4 scroll = Ogre::Matrix4::IDENTITY;
        scroll.setTrans(Ogre::Vector3(m_Time * m_TexCoordMotion.x, m_Time * m_TexCoordMotion.y, 0.0f));
        m_CausticCamera->setCustomProjectionMatrix(true, scroll * m_BaseProjection);
    }
}

void OceanSunRays::UpdateShaderParams()
{
    if (!m_RayMaterial || !m_CausticCamera)
        return;
    // Texture rows run from the top of the picture down, as on the floor and
    // the animals below: the top of the caustic camera's view (clip y = 1)
    // takes the first row (v = 0).
    const Ogre::Matrix4 toTexture(0.5f, 0.0f, 0.0f, 0.5f, 0.0f, -0.5f, 0.0f, 0.5f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f,
                                  0.0f, 1.0f);
    const Ogre::Matrix4 projection =
        toTexture * m_CausticCamera->getProjectionMatrix() * m_CausticCamera->getViewMatrix();
    const Ogre::GpuProgramParametersSharedPtr parameters = OceanSunRaysFirstPass(m_RayMaterial)->getVertexProgramParameters();
    if (!m_AlphaValues.empty())
        parameters->setNamedConstant("alphaValues", m_AlphaValues.data(), m_AlphaValues.size(), 1);
    if (parameters->_findNamedConstantDefinition("texProjMatrix"))
        parameters->setNamedConstant("texProjMatrix", projection);
    parameters->setNamedConstant("colourFactor", m_ColourFactor);
}
}
