#include "Common/LMBaseApplication.h"

#include "Common/Camera/CCameraControl.h"
#include "Common/Fog/FogController.h"
#include "Common/Lights/LightSystem.h"
#include "Common/SunRays/SunRays.h"
#include "Common/TextFiles/EntityListFile.h"

#include <BASSSoundManager.h>
#include <CRotationModifier.h>
#include <CSceneLoader.h>
#include <EngineLog.h>
#include <EngineLookups.h>
#include <FogModeOf.h>
#include <GrassController.h>
#include <GrassPatch.h>
#include <LeafController.h>
#include <MaterialCloning.h>
#include <MaterialFog.h>
#include <NodeObject.h>
#include <ObjectManager.h>
#include <OffscreenRenderer.h>
#include <SceneGraphUtil.h>
#include <SceneObjects.h>
#include <SpanModeCameraControl.h>
#include <TuningControl.h>

#include <OgreAutoParamDataSource.h>
#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreLight.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreResourceGroupManager.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>
#include <OgreViewport.h>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace
{
const float kStoppedSpeed = 1.1920929e-7f;
const float kLightRange = 1000000.0f;
const Ogre::uint8 kSunRayQueue = 60;
// Where the far-depth queues are drawn: the far end of the depth range.
const float kFarQueueDepth = 0.999f;
const float kFarQueueTrace = 1e-7f;

// A light's name as a parameter name part: anything but letters, digits and "_" becomes "_".
std::string ParameterName(const std::string& name)
{
    std::string result = name;
    for (char& c : result)
    {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
            c = '_';
    }
    return result;
}

bool StartsWithLongerThan(const std::string& name, const char* prefix)
{
    const size_t length = std::char_traits<char>::length(prefix);
    return name.size() > length && name.compare(0, length, prefix) == 0;
}

// The billboard mode of an entity name; -1 for no billboard.
int BillboardMode(const std::string& name)
{
    if (StartsWithLongerThan(name, "bb_"))
        return CBillBoardSystem::AboutZ;
    if (StartsWithLongerThan(name, "bb2_"))
        return CBillBoardSystem::LookAt;
    if (StartsWithLongerThan(name, "bb3_"))
        return CBillBoardSystem::RollWithTargetUp;
    return -1;
}
}

LMBaseApplication::LMBaseApplication(const std::string& language)
    : BaseApplication(language)
{
    // Dark until the first camera fade has been worked out.
    transitionBrightness = 0.0f;
}

LMBaseApplication::~LMBaseApplication()
{
    ObjectManager::DestroyInstance();
    if (m_SkyboxRotation)
    {
        nodeModifiers.erase(std::remove_if(nodeModifiers.begin(), nodeModifiers.end(),
                                           [this](const auto& entry) { return entry.second == m_SkyboxRotation.get(); }),
                            nodeModifiers.end());
    }
    m_SkyboxRotation.reset();
    m_ColourRamps.reset();
    m_GrassController.reset();
    m_LeafController.reset();
    m_SunRays.reset();
    m_LightSystem.reset();
    m_CameraControl.reset();
    m_FogController.reset();
    if (sceneManager)
        sceneManager->removeRenderQueueListener(this);
}

void LMBaseApplication::SetCameraTransitionType(int type)
{
    m_CameraTransitionType = type;
    if (m_CameraControl)
        m_CameraControl->SetTransitionType(type);
}

bool LMBaseApplication::createScene()
{
    // Every scene starts from the 16:9 wide-screen limit; a design width that
    // an earlier scene tuned does not carry over.
    WideScreenAspectLimit = 1.7777778f;
    CreateSceneObjects(sceneManager);
    sceneManager->addRenderQueueListener(this);

    AddParameterLink("Ambient.r", "Ambient.g", "Ambient.b", [this](float r, float g, float b) {
        sceneManager->setAmbientLight(Ogre::ColourValue(r, g, b, 1.0f));
    });
    InitFog();

    if (!LoadScene())
    {
        LogEngineMessage("Error while loading scene.");
        return false;
    }
    SetupAlphaBlending();
    SetupAdditiveBlending();
    LinkLightSettings();

    m_CurrentCamera = camera;
    InitCameras();

    InitSunRays();
    InitLeaves();
    InitGrass();
    InitSkybox();
    InitColourRamps();

    if (!InitScene())
    {
        LogEngineMessage("Error while initializing scene.");
        return false;
    }

    SetupCustomFog();
    InitSounds();
    InitBillboards();
    SetupMipmapBias();
    SetupPerspectiveCorrection();

    if (sceneManager->hasEntity("Water_cubemap"))
        sceneManager->getEntity("Water_cubemap")->setVisible(false);
    return true;
}

void LMBaseApplication::frameUpdate(bool firstWindowOfFrame, const Ogre::FrameEvent& event)
{
    if (!firstWindowOfFrame)
    {
        PreUpdateScene(event);
        return;
    }

    if (m_UseFogController && m_FogController)
    {
        m_FogController->SetCamera(m_CurrentCamera);
        if (m_FogControllerDrivesDensity)
        {
            float heading = 0.0f;
            float pitch = 0.0f;
            m_FogController->GetCameraAngles(heading, pitch);
            m_FogController->Update(heading, pitch);
            m_FogDensity = m_FogController->GetDensity();
        }
        SetFogColour(GetFogColour());
    }
    if (ObjectManager* objects = ObjectManager::getSingletonPtr())
        objects->UpdateObjects();
    m_Billboards.Update();
    if (m_SunRaysEnabled && m_SunRays)
        m_SunRays->Update(m_CurrentCamera);
    if (m_LeafController && m_LeavesEnabled)
        m_LeafController->Update();
    if (m_GrassEnabled && m_GrassController)
    {
        for (const std::unique_ptr<GrassPatch>& patch : m_GrassController->GetPatches())
            patch->Update();
    }
    UpdateScene(event);
    updateSoundGroups();
}

void LMBaseApplication::beginFrame()
{
    if (!m_CameraControl)
    {
        // Without a camera control the current camera serves (the scene
        // camera unless the scene chose another), shown in full.
        transitionBrightness = 1.0f;
        if (m_CurrentCamera)
            SetCurrentCamera(m_CurrentCamera);
        return;
    }
    Ogre::Camera* shown = m_CameraControl->Update();
    transitionBrightness = m_CameraControl->GetTransitionFade();
    if (shown)
        SetCurrentCamera(shown);
}

bool LMBaseApplication::SetCurrentCamera(Ogre::Camera* newCamera)
{
    CSpanModeCameraControl* span = CSpanModeCameraControl::getSingletonPtr();
    auto range = m_CameraFovRanges.find(newCamera);
    if (range != m_CameraFovRanges.end())
    {
        float t = 0.0f;
        Ogre::SceneNode* parent = newCamera->getParentSceneNode();
        ObjectManager* objects = ObjectManager::getSingletonPtr();
        NodeObject* flight = parent && objects ? objects->GetNodeObject(parent) : nullptr;
        if (flight && flight->IsAnimationStarted(true))
            t = flight->AdvanceTime();
        const float fovy = (1.0f - t) * range->second.first + t * range->second.second;
        newCamera->setFOVy(Ogre::Radian(fovy));
        if (span)
            span->SetFOVy(fovy);
    }

    if (!newCamera || !currentWindow || newCamera == m_CurrentCamera)
        return false;
    m_CurrentCamera = newCamera;
    newCamera->setAspectRatio(static_cast<float>(currentWindow->width) / static_cast<float>(currentWindow->height));
    if (span)
    {
        span->SetCamera(newCamera);
        span->SetFOVy(newCamera->getFOVy().valueRadians());
    }
    for (WindowRecord* record : windows)
    {
        if (record->viewport)
            record->viewport->setCamera(newCamera);
    }
    m_Billboards.SetTarget(newCamera->getParentSceneNode());
    return true;
}

bool LMBaseApplication::selectWindow(unsigned long nativeWindow)
{
    if (!BaseApplication::selectWindow(nativeWindow))
        return false;
    if (sceneLoaded && m_CurrentCamera && currentWindow->viewport)
    {
        if (currentWindow->viewport->getCamera() != m_CurrentCamera)
            currentWindow->viewport->setCamera(m_CurrentCamera);
        m_CurrentCamera->setAspectRatio(static_cast<float>(currentWindow->width) /
                                        static_cast<float>(currentWindow->height));
    }
    return true;
}

bool LMBaseApplication::IsDisplaySkyboxQueue(Ogre::uint8 queueGroupId) const
{
    return queueGroupId == m_SkyboxRenderQueue && IsDisplayViewport();
}

bool LMBaseApplication::IsDisplayViewport() const
{
    if (!m_CurrentCamera || !sceneManager)
        return false;
    Ogre::Viewport* shown = currentWindow ? currentWindow->viewport : nullptr;
    if (OffscreenRenderer* offscreen = OffscreenRenderer::getSingletonPtr())
    {
        if (offscreen->GetCurrentViewport())
            shown = offscreen->GetCurrentViewport();
    }
    return shown && sceneManager->getCurrentViewport() == shown;
}

void LMBaseApplication::SetRenderProjection(const Ogre::Matrix4& projection)
{
    m_CurrentCamera->setCustomProjectionMatrix(true, projection);
    // Programs read the projection through the scene manager's parameter
    // source, which takes a new one only when it is given the camera again.
    auto* source = const_cast<Ogre::AutoParamDataSource*>(sceneManager->_getAutoParamDataSource());
    source->setCurrentCamera(m_CurrentCamera, sceneManager->getCameraRelativeRendering());
}

void LMBaseApplication::BeginFarDepthQueue()
{
    // The depth row becomes 0.999 times the w row: after the divide by w
    // every vertex lands at depth 0.999, at the far end of the depth range,
    // so the far plane never clips the queue whatever its size and any wall
    // in front hides it. (The row (0, 0, 0, 0.999) would give 0.999 / w, a
    // depth that shrinks with the distance.) A trace less keeps the matrix
    // invertible, as the engine inverts it to find the frustum's corners:
    // the depth is then 0.999 less 1e-7 at the near plane, and nearer 0.999
    // beyond it.
    m_SavedProjection = m_CurrentCamera->getProjectionMatrix();
    Ogre::Matrix4 projection = m_SavedProjection;
    for (size_t column = 0; column < 4; ++column)
        projection[2][column] = kFarQueueDepth * projection[3][column];
    projection[2][3] -= kFarQueueTrace * m_CurrentCamera->getNearClipDistance();
    SetRenderProjection(projection);
}

void LMBaseApplication::EndFarDepthQueue()
{
    SetRenderProjection(m_SavedProjection);
}

void LMBaseApplication::renderQueueStarted(Ogre::uint8 queueGroupId, const Ogre::String&, bool&)
{
    if (IsDisplaySkyboxQueue(queueGroupId))
        BeginFarDepthQueue();
}

void LMBaseApplication::renderQueueEnded(Ogre::uint8 queueGroupId, const Ogre::String&, bool&)
{
    if (IsDisplaySkyboxQueue(queueGroupId))
        EndFarDepthQueue();
}

void LMBaseApplication::updateSoundGroups()
{
    // The library takes the camera's up as its front and the view as its top.
    if (soundManager && m_CurrentCamera)
        soundManager->PlaceListener(m_CurrentCamera->getDerivedPosition(), m_CurrentCamera->getDerivedUp(),
                                    m_CurrentCamera->getDerivedDirection());
    BaseApplication::updateSoundGroups();
}

void LMBaseApplication::InitFog()
{
    m_FogController.reset();
    if (m_UseFogController)
    {
        m_FogController = std::make_unique<FogController>();
        m_FogController->AddToTuningControl(&tuning, "Fog.Controller");
    }
    else
    {
        const char* names[2][3] = {{"Fog.ColorR", "Fog.ColorG", "Fog.ColorB"},
                                   {"Fog.Color.R", "Fog.Color.G", "Fog.Color.B"}};
        const auto& colour = names[m_DottedFogColourNames ? 1 : 0];
        AddParameterLink(colour[0], colour[1], colour[2], [this](float r, float g, float b) {
            SetFogColour(Ogre::ColourValue(r, g, b, 1.0f));
        });
    }
    AddParameterLink("Fog.Mode", "Fog.Density", "Fog.LinearStart", "Fog.LinearEnd",
                     [this](float mode, float density, float start, float end) {
                         if (!(m_UseFogController && m_FogControllerDrivesDensity))
                             m_FogDensity = density;
                         sceneManager->setFog(FogModeOf(mode), sceneManager->getFogColour(), m_FogDensity, start, end);
                         ApplyFogToAllMaterials();
                     });
}

Ogre::ColourValue& LMBaseApplication::GetFogColour()
{
    if (m_UseFogController && m_FogController)
    {
        float heading = 0.0f;
        float pitch = 0.0f;
        m_FogController->GetCameraAngles(heading, pitch);
        m_FogController->Update(heading, pitch);
        m_FogColour = m_FogController->GetColour();
    }
    return m_FogColour;
}

void LMBaseApplication::SetFogColour(const Ogre::ColourValue& colour)
{
    m_FogColour = colour;
    sceneManager->setFog(sceneManager->getFogMode(), m_FogColour, m_FogDensity, sceneManager->getFogStart(),
                         sceneManager->getFogEnd());
    for (const Ogre::MaterialPtr& material : m_CustomFogMaterials)
    {
        if (Ogre::Pass* pass = FindFirstPass(material))
            pass->setFog(true, m_CustomFogMode, m_FogColour, m_CustomFogDensity, 0.0f, 1.0f);
    }
}

void LMBaseApplication::LinkLightSettings()
{
    if (!m_LinkLightSettings)
        return;
    const char* colourNames[2][3] = {{"r", "g", "b"}, {"R", "G", "B"}};
    const auto& colour = colourNames[m_UpperCaseLightColourNames ? 1 : 0];
    for (const auto& [name, object] : sceneManager->getMovableObjects("Light"))
    {
        Ogre::Light* light = static_cast<Ogre::Light*>(object);
        if (m_MakeLightsPointLights)
            light->setType(Ogre::Light::LT_POINT);
        const std::string base = m_LightParameterPrefix + "." + ParameterName(name) + ".";
        GetParameter(base + "Range", light->getAttenuationRange());
        GetParameter(base + "AttenuationConst", light->getAttenuationConstant());
        GetParameter(base + "AttenuationLinear", light->getAttenuationLinear());
        GetParameter(base + "AttenuationQuadratic", light->getAttenuationQuadric());
        AddParameterLink(base + "Range", base + "AttenuationConst", base + "AttenuationLinear",
                         base + "AttenuationQuadratic", [light](float, float constant, float linear, float quadratic) {
                             // The range parameter is kept for the tuning display; lights always reach everywhere.
                             light->setAttenuation(kLightRange, constant, linear, quadratic);
                         });
        const Ogre::ColourValue diffuse = light->getDiffuseColour();
        const std::string r = base + "Color." + colour[0];
        const std::string g = base + "Color." + colour[1];
        const std::string b = base + "Color." + colour[2];
        GetParameter(r, diffuse.r);
        GetParameter(g, diffuse.g);
        GetParameter(b, diffuse.b);
        AddParameterLink(r, g, b, [light](float red, float green, float blue) {
            light->setDiffuseColour(red, green, blue);
            light->setSpecularColour(red, green, blue);
        });
    }
}

void LMBaseApplication::InitBillboards()
{
    Ogre::Node* target = m_CurrentCamera ? m_CurrentCamera->getParentSceneNode() : nullptr;
    if (!target)
        return;
    for (const auto& [name, object] : sceneManager->getMovableObjects("Entity"))
    {
        const int mode = BillboardMode(name);
        if (mode >= 0)
            m_Billboards.Add(object->getParentSceneNode(), target, mode);
    }
}

void LMBaseApplication::InitSunRays()
{
    const std::vector<Ogre::Entity*> rays = FindEntities("bb_Ray.*", sceneManager);
    if (rays.empty())
    {
        m_SunRaysEnabled = false;
        return;
    }
    if (!m_SunRaysEnabled)
    {
        for (Ogre::Entity* ray : rays)
            ray->setVisible(false);
        return;
    }

    m_SunRays = std::make_unique<SunRays>();
    for (Ogre::Entity* ray : rays)
    {
        if (ray->getNumSubEntities() > 0)
        {
            Ogre::SubEntity* sub = ray->getSubEntity(0);
            const std::string original = sub->getMaterialName();
            const std::string clone = original + "_" + ray->getName();
            if (CloneMaterial("SunRays", clone, sub->getMaterial()->getGroup()))
            {
                ReapplyCloneProperties(original, clone);
                sub->setMaterialName(clone);
            }
            else
            {
                // The ray keeps its own material: a name without material
                // would leave it with one that cannot be drawn.
                LogEngineMessage("InitSunRays: Error cloning SunRays material.");
            }
        }
        ray->setRenderQueueGroup(kSunRayQueue);
        m_SunRays->AddRay(ray);
    }

    const std::pair<const char*, float> defaults[] = {
        {"SunRays.LifeTime.Min", 14.0f}, {"SunRays.LifeTime.Max", 20.0f},
        {"SunRays.ShowTime.Min", 4.0f}, {"SunRays.ShowTime.Max", 7.0f},
        {"SunRays.HideTime.Min", 4.0f}, {"SunRays.HideTime.Max", 7.0f},
        {"SunRays.NumSimulateousRays.Min", 5.0f}, {"SunRays.NumSimulateousRays.Max", 9.0f},
        {"SunRays.MaxOpacity", 1.0f},
        {"SunRays.HideCameraDistance.Min", 1000.0f}, {"SunRays.HideCameraDistance.Max", 4000.0f}};
    for (const auto& [name, value] : defaults)
        GetParameter(name, value);

    SunRays* sunRays = m_SunRays.get();
    AddParameterLink("SunRays.LifeTime.Min", "SunRays.LifeTime.Max", [sunRays](float min, float max) {
        sunRays->m_LifeTimeMin = min;
        sunRays->m_LifeTimeMax = max;
    });
    AddParameterLink("SunRays.ShowTime.Min", "SunRays.ShowTime.Max", [sunRays](float min, float max) {
        sunRays->m_ShowTimeMin = min;
        sunRays->m_ShowTimeMax = max;
    });
    AddParameterLink("SunRays.HideTime.Min", "SunRays.HideTime.Max", [sunRays](float min, float max) {
        sunRays->m_HideTimeMin = min;
        sunRays->m_HideTimeMax = max;
    });
    AddParameterLink("SunRays.NumSimulateousRays.Min", "SunRays.NumSimulateousRays.Max",
                     [sunRays](float min, float max) {
                         sunRays->m_SimultaneousMin = static_cast<int>(min);
                         sunRays->m_SimultaneousMax = static_cast<int>(max);
                     });
    AddParameterLink("SunRays.MaxOpacity", [sunRays](float opacity) { sunRays->SetMaxOpacity(opacity); });
    AddParameterLink("SunRays.HideCameraDistance.Min", "SunRays.HideCameraDistance.Max",
                     [sunRays](float a, float b) { sunRays->SetHideDistances(a, b); });
}

void LMBaseApplication::InitLeaves()
{
    m_LeafController.reset();
    if (!m_LeavesEnabled)
        return;
    if (!Ogre::ResourceGroupManager::getSingleton().resourceExistsInAnyGroup("Leaves.txt"))
    {
        m_LeavesEnabled = false;
        return;
    }
    m_LeafController = std::make_unique<LeafController>(sceneManager, &tuning, "Leaves.txt", "Leaves");
}

void LMBaseApplication::InitGrass()
{
    const std::vector<Ogre::Entity*> surfaces = FindEntities("Grass_Surface.+", sceneManager);
    if (surfaces.empty())
        m_GrassEnabled = false;
    for (Ogre::Entity* surface : surfaces)
        surface->setVisible(false);
    if (!m_GrassEnabled)
        return;
    if (m_GrassDetail < 0)
        m_GrassDetail = static_cast<int>(GetParameter("Grass.Generation.Detail", 0.0f));
    m_GrassController.reset();
    m_GrassController = std::make_unique<GrassController>(sceneManager, &tuning, "Grass", m_GrassDetail);
}

void LMBaseApplication::InitSkybox()
{
    if (m_SkyboxFile.empty())
        return;
    {
        CSceneLoader loader;
        loader.Load(m_SkyboxFile.c_str(), sceneManager);
    }
    if (m_RotateSkybox)
    {
        m_SkyboxRotation = std::make_shared<CRotationModifier>();
        m_SkyboxRotation->m_Axis = CRotationModifier::AxisZ;
        m_SkyboxRotation->m_Space = CRotationModifier::Local;
        CRotationModifier* rotation = m_SkyboxRotation.get();
        AddParameterLink("Skybox.RotationSpeed.Skybox01", [rotation](float speed) {
            rotation->m_Clock.speed = speed;
            rotation->m_Paused = std::fabs(speed) < kStoppedSpeed;
        });
    }
    m_SkyboxEntities = FindEntities("Skybox.*", sceneManager);
    for (Ogre::Entity* entity : m_SkyboxEntities)
    {
        entity->setRenderQueueGroup(m_SkyboxRenderQueue);
        if (m_SkyboxRotation)
            nodeModifiers.emplace_back(entity->getParentSceneNode(), m_SkyboxRotation.get());
        for (unsigned int i = 0; i < entity->getNumSubEntities(); ++i)
        {
            Ogre::Pass* pass = FindFirstPass(entity->getSubEntity(i)->getMaterial());
            if (!pass)
                continue;
            pass->setFog(true, Ogre::FOG_NONE, Ogre::ColourValue::White, 0.001f, 0.0f, 1.0f);
            pass->setDepthWriteEnabled(false);
            pass->setLightingEnabled(false);
            if (pass->getNumTextureUnitStates() > 0)
                pass->getTextureUnitState(0)->setTextureAddressingMode(Ogre::TAM_MIRROR);
        }
    }
}

void LMBaseApplication::SetupPerspectiveCorrection()
{
    GetParameter("PerspectiveCorrection.Enable", 1.0f);
    GetParameter("PerspectiveCorrection.Power", -0.6f);
    AddParameterLink("PerspectiveCorrection.Enable", "PerspectiveCorrection.Power", "PerspectiveCorrection.Constant",
                     [this](float enable, float power, float constant) {
                         if (CSpanModeCameraControl* span = CSpanModeCameraControl::getSingletonPtr())
                             span->SetPerspectiveCorrection(m_PerspectiveCorrectionAllowed && enable > 0.5f, constant,
                                                            power);
                     });
}

void LMBaseApplication::SetupAlphaBlending()
{
    EntityListFile("alphablend_disable.txt").ForEachMaterial(sceneManager, [](const Ogre::MaterialPtr& material) {
        material->setSceneBlending(Ogre::SBT_REPLACE);
    });
    EntityListFile("alphablend_enable.txt").ForEachMaterial(sceneManager, [](const Ogre::MaterialPtr& material) {
        material->setSceneBlending(Ogre::SBT_TRANSPARENT_ALPHA);
    });
}

void LMBaseApplication::SetupAdditiveBlending()
{
    EntityListFile("blendadd_enable.txt").ForEachMaterial(nullptr, [](const Ogre::MaterialPtr& material) {
        material->setSceneBlending(Ogre::SBT_ADD);
    });
}

void LMBaseApplication::SetupCustomFog()
{
    // Custom fog belongs to scenes that turn fog off somewhere: without
    // "fog_disable.txt" the custom list is not read.
    const EntityListFile disabled("fog_disable.txt");
    if (!disabled.Exists())
        return;
    disabled.ForEachMaterial(nullptr, [](const Ogre::MaterialPtr& material) {
        if (Ogre::Pass* pass = FindFirstPass(material))
            pass->setFog(true, Ogre::FOG_NONE, Ogre::ColourValue::White, 0.001f, 0.0f, 1.0f);
    });

    const EntityListFile custom("custom_fog.txt");
    if (!custom.Exists())
        return;
    AddParameterLink("Fog.Custom.Density", [this](float density) { m_CustomFogDensity = density; });
    custom.ForEachMaterial(nullptr, [this](const Ogre::MaterialPtr& material) {
        // A material without a first pass has nowhere to keep the fog.
        Ogre::Pass* pass = FindFirstPass(material);
        if (!pass)
            return;
        pass->setFog(true, m_CustomFogMode, m_FogColour, m_CustomFogDensity, 0.0f, 1.0f);
        m_CustomFogMaterials.push_back(material);
    });
}

void LMBaseApplication::SetupMipmapBias()
{
    const EntityListFile list("mipmap_bias.txt");
    if (list.Lines().empty())
        return;
    Ogre::SceneManager* manager = sceneManager;
    AddParameterLink("MipMapLODBias", [list, manager](float bias) {
        list.ForEachMaterial(manager, [bias](const Ogre::MaterialPtr& material) {
            for (Ogre::Technique* technique : material->getTechniques())
            {
                for (Ogre::Pass* pass : technique->getPasses())
                {
                    for (Ogre::TextureUnitState* unit : pass->getTextureUnitStates())
                        unit->setTextureMipmapBias(bias);
                    if (!pass->hasFragmentProgram())
                        continue;
                    const Ogre::GpuProgramParametersSharedPtr parameters = pass->getFragmentProgramParameters();
                    if (parameters->_findNamedConstantDefinition("mipmapBias"))
                        parameters->setNamedConstant("mipmapBias", bias);
                }
            }
        });
    });
}

void LMBaseApplication::InitColourRamps()
{
    m_ColourRamps = std::make_unique<TuningControl>();
    m_ColourRamps->Load("ColorRamp.txt");
    auto materials = Ogre::MaterialManager::getSingleton().getResourceIterator();
    while (materials.hasMoreElements())
    {
        const Ogre::MaterialPtr material = Ogre::static_pointer_cast<Ogre::Material>(materials.getNext());
        Ogre::Pass* pass = FindFirstPass(material);
        if (!pass || !pass->getTextureUnitState("Diffuse2") || !pass->hasFragmentProgram())
            continue;
        const std::string base = "MultiMaterials." + material->getName() + ".ColorRamp.";
        m_ColourRamps->GetParameter(base + "Min", 0.0f);
        m_ColourRamps->GetParameter(base + "Max", 1.0f);
        // The pass is looked up on every change: a reload rebuilds the techniques.
        m_ColourRamps->AddParameterLink(base + "Min", base + "Max", [material](float min, float max) {
            Ogre::Pass* first = FindFirstPass(material);
            if (!first || !first->hasFragmentProgram())
                return;
            const Ogre::GpuProgramParametersSharedPtr parameters = first->getFragmentProgramParameters();
            if (parameters->_findNamedConstantDefinition("colorRamp"))
                parameters->setNamedConstant("colorRamp", Ogre::Vector2(min, max));
        });
    }
}
