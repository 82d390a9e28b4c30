#include "Drifthollow/Drifthollow/Drifthollow.h"

#include "Drifthollow/Materials/ReflectiveMaterials.h"
#include "Drifthollow/Units/VillageUnits.h"

#include "Common/Effects/PlanarIceReflection.h"
#include "Common/Events/EventManager.h"
#include "Common/Events/LuaEventManager.h"
#include "Common/Lights/LightSystem.h"
#include "Common/SnowScenes/RedStar.h"
#include "Common/SnowScenes/WindowGlows.h"

#include <Boid.h>
#include <BoidArea.h>
#include <DebugLines.h>
#include <CGlobalTimer.h>
#include <CSceneLoader.h>
#include <EngineLog.h>
#include <EngineLookups.h>
#include <GlowVisibilityMask.h>
#include <MaterialCloning.h>
#include <OffscreenRenderer.h>
#include <ProgramDefines.h>
#include <SceneGraphUtil.h>
#include <UnitController.h>
#include <util.h>

#include <OgreAnimationState.h>
#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgreResourceGroupManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>

#include <cstdio>

namespace
{
const char* const kSceneFile = "drifthollow.SSS";
const char* const kSceneMaterial = "Diffuse-Lightmap-Bump-EnvironmentAlpha";
const char* const kShadowReceivers = "Shadowed_objects.txt";
// Near clip distance of every camera of the village.
constexpr float kNearClip = 300.0f;
const char* const kSnowNode = "Dummy_snow01";
// Seconds of snow fallen before the first frame, in steps of one second.
constexpr int kSnowPrewarmSteps = 20;
const char* const kSnowMaterial = "XRSnow";
// The snow mesh's room.
constexpr size_t kMaxSnowFlakes = 10000;
constexpr const char* kFireworkTextures[] = {"FireWorkParticle01.tga", "FireWorkParticle02.tga",
                                             "FireWorkParticle03.tga", "FireWorkParticle04.tga",
                                             "FireWorkParticle05.tga"};
constexpr int kExplosionKinds = 3;
}

Drifthollow::Drifthollow(bool createOffscreenRenderer)
{
    // The lights take their tuning from the light groups.
    m_LinkLightSettings = false;
    auto cameras = std::make_unique<Drifthollow3D::DrifthollowCameraControl>();
    m_Cameras = cameras.get();
    m_CameraControl = std::move(cameras);
    m_GlowFlag = TakeGlowVisibilityFlag();
    if (createOffscreenRenderer && !OffscreenRenderer::getSingletonPtr())
        new OffscreenRenderer();
}

Drifthollow::~Drifthollow()
{
    // The glows and the ice give their flags back first; the event handlers
    // go before the units' Lua state they run on.
    m_Glows.reset();
    ReleaseGlowVisibilityFlags(m_GlowFlag);
    m_Ice.reset();
    m_Boids.reset();
    m_ShadowPass.reset();
    m_Garlands.reset();
    delete EventManager::getSingletonPtr();
    m_Units.reset();
    m_Reflective.reset();
}

bool Drifthollow::OptionOn(const std::string& name) const
{
    const auto found = options.find(name);
    return found == options.end() || found->second != "False";
}

void Drifthollow::ReadOptions()
{
    m_BoidsEnabled = OptionOn("EnableBoids");
    m_ShadowsEnabled = OptionOn("EnableShadows");
    m_GlowEnabled = OptionOn("EnableGlow") && OffscreenRenderer::getSingletonPtr() != nullptr;
    m_SmokeEnabled = OptionOn("EnableSmoke");
    m_IceEnabled = OptionOn("EnableIce");
    m_FireworksEnabled = OptionOn("EnableFireworks");
    const auto group = options.find("HardwareGroup");
    const std::string value = group == options.end() ? std::string() : group->second;
    m_HardwareLevel = value == "2" ? 1 : value == "0" ? 2 : 4;
}

bool Drifthollow::IsGlowEnabled() const
{
    return m_Glows ? m_Glows->IsEnabled() : m_GlowEnabled;
}

bool Drifthollow::canPauseWhenStopped()
{
    return transitionBrightness >= 0.99f;
}

bool Drifthollow::LoadScene()
{
    Ogre::MaterialManager& materials = Ogre::MaterialManager::getSingleton();
    if (const Ogre::MaterialPtr generic = materials.getByName(kSceneMaterial, Ogre::RGN_AUTODETECT))
        materials.remove(generic);
    // The scene's bump-mapped materials are made from the village's variant.
    CloneMaterial(std::string("XR-") + kSceneMaterial, kSceneMaterial, "General");
    CSceneLoader().Load(kSceneFile, sceneManager);
    return true;
}

void Drifthollow::InitCameras()
{
    for (const auto& [name, named] : sceneManager->getCameras())
    {
        named->setNearClipDistance(kNearClip);
        if (camera)
        {
            camera->setNearClipDistance(kNearClip);
            camera->setFarClipDistance(named->getFarClipDistance());
        }
        int group = 0;
        int seconds = 0;
        if (std::sscanf(name.c_str(), "Camera%d_%d", &group, &seconds) != 2)
            continue;
        Drifthollow3D::TXRCameraInfo info;
        info.camera = named;
        info.group = group;
        // A camera of no showing time would change every frame.
        info.cycleTime = CCameraControl::CheckedCycleTime(name, static_cast<float>(seconds),
                                                          CCameraControl::kDefaultCycleTime);
        const std::string flight = name + "_anim";
        if (sceneManager->hasAnimationState(flight))
            info.animation = sceneManager->getAnimationState(flight);
        else if (sceneManager->hasAnimation(flight))
            info.animation = sceneManager->createAnimationState(flight);
        info.speed = info.animation ? info.animation->getLength() / info.cycleTime : 0.0f;
        m_Cameras->AddCamera(info);
    }
    m_Cameras->SetFireworkCamerasAllowed(m_FireworksEnabled);
    InitCameraGroup();
}

bool Drifthollow::InitScene()
{
    ReadOptions();
    m_Cameras->SetFireworkCamerasAllowed(m_FireworksEnabled);
    HideLandscape();
    m_LightSystem = std::make_unique<LightSystem>(&tuning, sceneManager, true);
    m_LightSystem->ValidateLights();
    InitHalos();
    InitUnits();
    if (m_BoidsEnabled)
        InitBoids();
    InitProjectionShadows();
    m_Reflective = std::make_unique<Drifthollow3D::ReflectiveMaterials>(&tuning);
    m_Reflective->Create(sceneManager);
    InitSmoke(m_SmokeEnabled);
    InitFlag();
    InitEvents();
    m_ClockHands.Create(sceneManager);
    InitGlow();
    InitSnow();
    m_Garlands = std::make_unique<Drifthollow3D::GarlandSystem>(&tuning);
    m_Garlands->CreateGarlands(sceneManager);
    FirLamps::Settings fir;
    fir.scope = "Drifthollow";
    fir.remakeFirstMaterialOnly = true;
    fir.passColours = true;
    // A rate of 0 leaves the lightmap's frames as the scene file runs them.
    m_FirLamps.Create(sceneManager, fir, GetParameter("FirLightmapAnimation.FPS", 0.0f));
    InitIce();
    InitFireworks();
    AnimateRedStar(*this);
    return true;
}

void Drifthollow::HideLandscape()
{
    if (sceneManager->hasSceneNode("Landscape03"))
        sceneManager->getSceneNode("Landscape03")->setVisible(false, true);
    for (int i = 1; i <= 6; ++i)
    {
        const std::string name = FormatString("Snow_plane0%i", i);
        if (!sceneManager->hasEntity(name) || sceneManager->getEntity(name)->getNumSubEntities() == 0)
            continue;
        if (Ogre::Pass* pass = FindFirstPass(sceneManager->getEntity(name)->getSubEntity(0)->getMaterial()))
            pass->setDepthWriteEnabled(false);
    }
}

void Drifthollow::InitHalos()
{
    for (Ogre::Entity* halo : FindEntities("bb2_.*Halo.*", sceneManager))
    {
        if (halo->getNumSubEntities() == 0)
            continue;
        const Ogre::MaterialPtr material = halo->getSubEntity(0)->getMaterial();
        if (Ogre::Pass* pass = FindFirstPass(material))
        {
            pass->setSceneBlending(Ogre::SBF_SOURCE_ALPHA, Ogre::SBF_ONE);
            pass->setDepthWriteEnabled(false);
        }
        halo->setRenderQueueGroup(61);
        AddMaterialProgramDefines(material, "USE_MATERIAL_DIFFUSE_COLOR=1", "", "");
    }
}

void Drifthollow::InitUnits()
{
    m_Units = std::make_unique<Drifthollow3D::VillageUnits>(&tuning);
    m_Units->Create(sceneManager, m_HardwareLevel, m_LightSystem.get());
}

void Drifthollow::InitBoids()
{
    AddParameterLink("Boids.SetToAll.CollisionCheckRadiusFirework",
                            [this](float value) { m_FireworkBirdRadius = value; });
    m_Boids = std::make_unique<BoidArea>(sceneManager, &tuning, 4, "Bird01", "", "Boids.");
    UpdateBoids();
}

void Drifthollow::UpdateBoids()
{
    if (!m_Boids)
        return;
    const float radius = CurrentBirdRadius();
    for (const std::shared_ptr<Boid>& boid : m_Boids->GetBoids())
        boid->m_SeparationRadius = radius;
    const CGlobalTimer* timer = CGlobalTimer::getSingletonPtr();
    m_Boids->Update((timer ? timer->delta : 0.0f) * m_Boids->GetSpeedFactor());
    m_Boids->DrawDebugShapes(DebugLines::Shared(), GetParameter("Boids.RenderAreaBoundingBox", 0.0f) > 0.0f,
                             GetParameter("Boids.DrawObstacles", 0.0f) > 0.0f);
}

float Drifthollow::CurrentBirdRadius() const
{
    // While fireworks burst the birds keep their own distance.
    if (m_FireWork.GetActiveExplosionCount() > 0)
        return m_FireworkBirdRadius;
    return GetParameter("Boids.SetToAll.CollisionCheckRadius", 0.0f);
}

void Drifthollow::InitProjectionShadows()
{
    if (m_Units)
        m_ShadowCasters = m_Units->ShadowCasters();
    if (!m_ShadowsEnabled)
        return;
    ProjectedShadowPass::Settings settings;
    settings.colourScope = "Drifthollow";
    m_ShadowPass = std::make_unique<ProjectedShadowPass>(sceneManager, camera, &tuning, settings);
    if (!Ogre::ResourceGroupManager::getSingleton().resourceExistsInAnyGroup(kShadowReceivers))
    {
        LogEngineMessage("Drifthollow: no Shadowed_objects.txt; the shadows fall on nothing.");
        return;
    }
    m_ShadowReceivers.MakeTwins(sceneManager, kShadowReceivers, ProjectedShadowReceivers::Visibility::AsReceiver);
}

void Drifthollow::RenderProjectionShadows()
{
    if (!m_ShadowPass || !m_ShadowPass->IsActive())
        return;
    m_ShadowPass->Render(m_ShadowCasters);
    m_ShadowReceivers.Project({m_ShadowPass.get()});
}

void Drifthollow::InitFlag()
{
    if (!sceneManager->hasEntity("Flag01"))
    {
        LogEngineMessage("Drifthollow: no entity Flag01; the scene runs without its flag.");
        return;
    }
    Ogre::Entity* flag = sceneManager->getEntity("Flag01");
    if (!flag->hasAnimationState("Animation"))
        return;
    Ogre::AnimationState* state = flag->getAnimationState("Animation");
    state->setEnabled(true);
    state->setLoop(true);
    animations[flag->getName()] = {state, state->getLength()};
}

void Drifthollow::InitEvents()
{
    if (!EventManager::getSingletonPtr())
        new EventManager();
    UnitController* controller = m_Units ? m_Units->GetController() : nullptr;
    if (controller && controller->GetLuaState())
        m_LuaEvents = RegisterEventManager(controller->GetLuaState());
}

void Drifthollow::UpdateEvents()
{
    EventManager* events = EventManager::getSingletonPtr();
    if (!events || !m_LuaEvents)
        return;
    events->UpdateHandlers();
    events->FireEvent(EventManager::ET_FRAME_RENDER);
}

void Drifthollow::InitIce()
{
    m_Ice = std::make_unique<PlanarIceReflection>();
    m_Ice->Create(sceneManager, SceneCamera(), &tuning, GetSkyboxEntities(),
                  PlanarIceReflection::Setup::Drifthollow(m_HardwareLevel));
}

bool Drifthollow::InitSnow()
{
    if (!sceneManager->hasSceneNode(kSnowNode))
    {
        LogEngineMessage("Drifthollow: no node Dummy_snow01; the scene runs without snow.");
        return false;
    }
    m_Snow.emitter.direction = Ogre::Vector3(0.0f, 0.0f, -1.0f);
    m_Snow.emitter.node = sceneManager->getSceneNode(kSnowNode);
    m_Snow.AddParametersToTuningControl("Snow", &tuning);
    m_SnowStarted = true;
    for (int step = 0; step < kSnowPrewarmSteps; ++step)
        UpdateSnow(1.0f, false);
    return true;
}

void Drifthollow::UpdateSnow(float dt, bool draw)
{
    m_Snow.camera = SceneCamera();
    // The mesh has room for so many flakes; births wait for room.
    m_Snow.paused = m_Snow.particles.size() >= kMaxSnowFlakes;
    m_Snow.Update(dt);
    if (draw && !m_Snow.renderer.GetRenderList().empty())
    {
        if (!m_Snow.renderer.GetEntity())
            m_Snow.renderer.CreateGeometry(sceneManager, kSnowMaterial, kMaxSnowFlakes);
        m_Snow.renderer.FillVertexBuffer();
    }
    m_Snow.RemoveDead();
}

void Drifthollow::InitFireworks()
{
    if (sceneManager->hasEntity("Rocket01"))
        sceneManager->getEntity("Rocket01")->setVisible(false);
    const auto group = options.find("HardwareGroup");
    const std::string level = group == options.end() ? std::string() : group->second;
    const std::string quality = level == "2" ? "FireWork.Low" : level == "0" ? "FireWork.Medium" : "FireWork.High";
    for (const char* texture : kFireworkTextures)
    {
        for (int kind = 1; kind <= kExplosionKinds; ++kind)
        {
            SFireWorkExplosionType type;
            type.Read(&tuning, texture, FormatString("%s.Particles.Type%i", quality.c_str(), kind),
                      FormatString("%s.Explosions.Type%i", quality.c_str(), kind), FormatString("SoundGroup%i", kind));
            m_FireWork.AddExplosionType(type);
        }
    }
    SFireWorkParameters parameters;
    parameters.Read(&tuning, quality + ".Settings");
    m_FireWork.Init(sceneManager, &tuning, "Rocket01", "Dummy_Firework_Start", "DummyFireworkTarget01",
                    "FireWorkRocketTrail.tga", quality + ".Trail.Particles", parameters);
}

void Drifthollow::beginFrame()
{
    SnowSceneApplication::beginFrame();
    m_FireWork.SetEnabled(m_Cameras->IsFireworkCamera());
}

void Drifthollow::UpdateScene(const Ogre::FrameEvent&)
{
    const CGlobalTimer* timer = CGlobalTimer::getSingletonPtr();
    const float dt = timer ? timer->delta : 0.0f;
    m_Cameras->AdvanceFlight(dt);
    UpdateEvents();
    if (m_Units)
        m_Units->Update();
    if (m_BoidsEnabled)
        UpdateBoids();
    if (m_ShadowsEnabled && !windowsChanged)
        RenderProjectionShadows();
    m_ClockHands.Update(localTime);
    if (m_SnowStarted)
        UpdateSnow(dt * m_Snow.timeScale, true);
    if (m_Garlands)
        m_Garlands->Step(m_GlowFlag);
    m_FirLamps.Update(*this, m_GlowFlag);
    m_FireWork.Update(soundsEnabled);
}
