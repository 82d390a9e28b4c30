#include "TheFobrique/TheFobrique/TheFobrique.h"

#include "TheFobrique/Gears/GearsModifier.h"

#include <BASSSoundManager.h>
#include <BloomEffect.h>
#include <CGlobalTimer.h>
#include <CSceneLoader.h>
#include <Common/WideScreen/WideScreenFix.h>
#include <EngineLookups.h>
#include <GlowVisibilityMask.h>
#include <MaterialCloning.h>
#include <MeshUtil.h>
#include <OffscreenRendererEffectChain.h>
#include <ProgramDefines.h>
#include <RandomGenerators.h>
#include <SceneGraphUtil.h>
#include <SetNamedConstantIfExists.h>
#include <SpanModeCameraControl.h>
#include <TuningControl.h>
#include <WindowRecord.h>
#include <util.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreFrameListener.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgreMaterialManager.h>
#include <OgreRenderTexture.h>
#include <OgreResourceGroupManager.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureManager.h>
#include <OgreTextureUnitState.h>
#include <OgreViewport.h>

#include <algorithm>
#include <cmath>
#include <regex>

namespace
{
const char* const WaterPrefix = "Water.HighQuality.";
constexpr float StepTime = 1.0f / 30.0f;
constexpr Ogre::uint8 WatchRenderQueue = 39;

// The watch's layers by material, far to near, then its moving parts.
const char* const LayerMaterials[] = {
    "Lid cover_back 01_W_cover01__01", "Silver_32 01_W_body01__01",     "W_axis_top 02_W_face01__01",
    "W_face_date 01_W_face01__01",     "W_face_days 01_W_face01__01",   "W_face_sec 01_W_face01__01",
    "W_face 01_W_face01__01",          "Bronze gold32 01_W_face01__01", "W_face01__01",
    "Silver 01_W_body01__01",          "Bronze Shell_01__01"};
const char* const MovingParts[] = {
    "Balancewheel_01shadow", "Balancewheel_01",      "W_moondisk01",       "Cogwheel_hourarrow01",
    "Cogwheel_01",           "Cogwheel_dayarrow03",  "Cogwheel_minarrow01", "Cogwheel_dataarrow02",
    "Arrow_sec_shadow01",    "Arrow_sec01",          "Arrow_day01shadow",  "Arrow_day01",
    "Arrow_data01shadow",    "Arrow_data01",         "Arrow_hour01shadow", "Arrow_hour01",
    "Arrow_min01shadow",     "Arrow_min01",          "W_glass01"};

// Material groups by the start of the name, in the order they are tried.
const char* const MaterialGroups[] = {"Bronze", "Silver", "Mechanism", "Keys", "Coin", "Hand", "Lid", "Chain"};

// The group whose reflection settings a material takes: "Glass" for glass,
// else the first group its name starts with; empty for none.
std::string MaterialGroup(const std::string& name)
{
    if (name.size() >= 5 && (name.find("glass") != std::string::npos || name.find("Glass") != std::string::npos))
        return "Glass";
    for (const char* group : MaterialGroups)
    {
        if (name.rfind(group, 0) == 0)
            return group;
    }
    return {};
}

// Sets the four floats as a vector constant of the material's first pass, on
// the vertex program and on the fragment program, where they declare it.
void SetMaterialShaderVector(const std::string& material, const std::string& constant, float x, float y, float z,
                             float w)
{
    const Ogre::MaterialPtr found = Ogre::MaterialManager::getSingleton().getByName(material);
    Ogre::Pass* pass = found ? FindFirstPass(found) : nullptr;
    if (!pass)
        return;
    const Ogre::Vector4 value(x, y, z, w);
    if (pass->hasVertexProgram())
        SetNamedConstantIfExists(pass->getVertexProgramParameters(), constant, value);
    if (pass->hasFragmentProgram())
        SetNamedConstantIfExists(pass->getFragmentProgramParameters(), constant, value);
}

// A material drawn into the water's depth target without a technique of the
// "Depth" scheme would draw its colours there: it takes the kit's.
void GiveDepthTechnique(const Ogre::MaterialPtr& material)
{
    if (!material)
        return;
    for (const Ogre::Technique* technique : material->getTechniques())
    {
        if (technique->getSchemeName() == "Depth")
            return;
    }
    const Ogre::MaterialPtr depth =
        Ogre::MaterialManager::getSingleton().getByName("TheFobrique/Depth", Ogre::RGN_AUTODETECT);
    if (!depth || depth->getNumTechniques() == 0)
        return;
    *material->createTechnique() = *depth->getTechnique(0);
}

// Gives the pass's texture unit of that name the texture, when both exist.
void SetUnitTexture(Ogre::Pass* pass, const std::string& unit, const Ogre::TexturePtr& texture)
{
    if (Ogre::TextureUnitState* state = pass ? pass->getTextureUnitState(unit) : nullptr; state && texture)
        state->setTexture(texture);
}

// A place read from the tuning tree under the name, x, y and z.
Ogre::Vector3 ReadPosition(const CTuningControlListener& tuning, const std::string& name)
{
    return {tuning.GetParameter(name + ".x", 0.0f), tuning.GetParameter(name + ".y", 0.0f),
            tuning.GetParameter(name + ".z", 0.0f)};
}
}

TheFobrique::TheFobrique()
    : BaseApplication("en")
    , m_RefractionBit(TakeGlowVisibilityFlag())
    , m_DepthBit(TakeGlowVisibilityFlag())
{
    // The windows draw through the offscreen renderer, which brings the bloom
    // and keeps the bright parts' range; the base application deletes it.
    if (!OffscreenRenderer::getSingletonPtr())
        new OffscreenRenderer();
    OffscreenRenderer::getSingleton().SetPixelFormat(Ogre::PF_FLOAT16_RGBA);
    transitionBrightness = 0.0f;
}

TheFobrique::~TheFobrique()
{
    ReleaseGlowVisibilityFlags(m_RefractionBit);
    ReleaseGlowVisibilityFlags(m_DepthBit);
    Ogre::TextureManager* textures = Ogre::TextureManager::getSingletonPtr();
    for (Ogre::TexturePtr* texture : {&m_RefractionTexture, &m_DepthTexture})
    {
        if (*texture && textures)
            textures->remove(*texture);
        texture->reset();
    }
}

bool TheFobrique::createScene()
{
    CSceneLoader loader;
    loader.Load("thefobrique.SSS", sceneManager);
    // The water the scene file shows in the editor is drawn by the simulation.
    if (sceneManager->hasEntity("Water01"))
        sceneManager->getEntity("Water01")->setVisible(false);
    AddProgramDefinesToMaterials("Water", "FLIP_SCREEN_COORDS=1", "", "");
    InitCameras();
    InitEnvSpecBumpObjects();
    InitMultiMaterials();
    CollectRefractedEntities();
    InitWater();
    InitCaustics();
    m_Hands.SetUp(sceneManager, localTime, CGlobalTimer::getSingleton().total);
    InitGears();
    InitRenderOrder();
    InitBloom();
    const auto sounds = options.find("EnableSounds");
    if (sounds != options.end() && sounds->second == "True" && initSoundManager())
        InitSounds();
    GetParameter("Camera.DefaultWidth", 32.0f);
    m_WideScreenFix = std::make_unique<WideScreenFix>(m_TuningControl, "Camera");
    return true;
}

void TheFobrique::InitCameras()
{
    m_CameraControl.SetUp(sceneManager);
    // The drift: each axis with a strength above nothing moves, and stays on.
    const std::string noise = "Camera.Translation.";
    AddParameterLink(noise + "Strength.x", noise + "Strength.y", noise + "Strength.z", [this](float x, float y, float z) {
        m_CameraNoise.m_Strength = Ogre::Vector3(x, y, z);
        m_CameraNoise.m_EnabledX = m_CameraNoise.m_EnabledX || std::abs(x) > 1e-6f;
        m_CameraNoise.m_EnabledY = m_CameraNoise.m_EnabledY || std::abs(y) > 1e-6f;
        m_CameraNoise.m_EnabledZ = m_CameraNoise.m_EnabledZ || std::abs(z) > 1e-6f;
    });
    AddParameterLink(noise + "Frequency.x", noise + "Frequency.y", noise + "Frequency.z",
                     [this](float x, float y, float z) { m_CameraNoise.m_Frequency = Ogre::Vector3(x, y, z); });
    for (int axis = 0; axis < 3; ++axis)
        m_CameraNoise.m_Position[axis] = RandomFloat(-10.0f, 10.0f);
    m_CameraControl.UpdateParameters(m_TuningControl);
}

void TheFobrique::InitEnvSpecBumpObjects()
{
    Ogre::TextureManager& textures = Ogre::TextureManager::getSingleton();
    const auto load = [&textures](const std::string& name) -> Ogre::TexturePtr {
        if (!Ogre::ResourceGroupManager::getSingleton().resourceExistsInAnyGroup(name))
            return {};
        return textures.load(name, Ogre::RGN_AUTODETECT, Ogre::TEX_TYPE_2D);
    };
    m_EnvironmentTexture = load("Environment.dds");
    m_SpecularTexture = load("Specular.dds");
    std::set<std::string> handled;
    for (const Ogre::MaterialPtr& material : FindMaterials(".*"))
    {
        const std::string name = material->getName();
        const std::string group = MaterialGroup(name);
        if (group.empty() || !handled.insert(name).second)
            continue;
        const bool glass = group == "Glass";
        if (!CloneMaterial(glass ? "WindowGlass" : "Metal", name, Ogre::RGN_DEFAULT))
            continue;
        Ogre::Pass* pass = FindFirstPass(Ogre::MaterialManager::getSingleton().getByName(name));
        if (glass && pass)
            pass->setSceneBlending(Ogre::SBT_TRANSPARENT_ALPHA);
        SetUnitTexture(pass, "Environment", m_EnvironmentTexture);
        SetUnitTexture(pass, "Specular", m_SpecularTexture);
        // The materials of a group share its settings.
        const std::string prefix = "Materials." + group + ".";
        AddParameterLink(prefix + "EnvironmentFactor", prefix + "SpecularFactor", prefix + "BrightnessPower",
                         [name](float environment, float specular, float power) {
                             SetMaterialShaderVector(name, "ReflectionFactors", environment, specular, power, 0.0f);
                         });
        if (glass)
        {
            AddParameterLink(prefix + "FresnelPow", prefix + "MinReflect", prefix + "ReflectFactor",
                             [name](float power, float least, float factor) {
                                 SetMaterialShaderVector(name, "FresnelParams", power, least, factor, 0.0f);
                             });
            AddParameterLink(prefix + "Color.r", prefix + "Color.g", prefix + "Color.b", prefix + "Color.a",
                             [name](float r, float g, float b, float a) {
                                 SetMaterialShaderVector(name, "DiffuseColor", r, g, b, a);
                             });
            continue;
        }
        AddParameterLink(prefix + "FresnelPow", prefix + "MinReflect", [name](float power, float least) {
            SetMaterialShaderVector(name, "FresnelParams", power, least, 0.0f, 0.0f);
        });
        AddParameterLink(prefix + "LightmapThresholdEnv", prefix + "LightmapRangeEnv",
                         prefix + "LightmapThresholdSpec", prefix + "LightmapRangeSpec",
                         [name](float thresholdEnv, float rangeEnv, float thresholdSpec, float rangeSpec) {
                             SetMaterialShaderVector(name, "LightmapParams", thresholdEnv, rangeEnv, thresholdSpec,
                                                     rangeSpec);
                         });
    }
}

void TheFobrique::InitMultiMaterials()
{
    m_ColorRampTuning = std::make_unique<TuningControl>();
    m_ColorRampTuning->Load("ColorRamp.txt");
    std::set<std::string> names;
    for (const Ogre::MaterialPtr& material : FindMaterials(".*"))
    {
        const std::string& name = material->getName();
        Ogre::Pass* pass = FindFirstPass(material);
        if (pass && pass->getTextureUnitState("Diffuse2") && pass->hasFragmentProgram() && name.rfind("DD2L", 0) != 0 &&
            name.rfind("Diffuse-", 0) != 0)
            names.insert(name);
    }
    for (const std::string& name : names)
    {
        CloneMaterial(name.rfind("Vert", 0) == 0 ? "DD2L-C" : "DD2L-Z", name, Ogre::RGN_DEFAULT);
        const std::string base = "MultiMaterials." + name + ".ColorRamp.";
        m_ColorRampTuning->GetParameter(base + "Min", 0.0f);
        m_ColorRampTuning->GetParameter(base + "Max", 1.0f);
        const Ogre::MaterialPtr material = Ogre::MaterialManager::getSingleton().getByName(name);
        m_ColorRampTuning->AddParameterLink(base + "Min", base + "Max", [material](float min, float max) {
            Ogre::Pass* pass = material ? FindFirstPass(material) : nullptr;
            if (pass && pass->hasFragmentProgram())
                SetNamedConstantIfExists(pass->getFragmentProgramParameters(), "colorRamp", Ogre::Vector2(min, max));
        });
    }
}

void TheFobrique::CollectRefractedEntities()
{
    const std::vector<std::string> aboveWater = LoadStringsFromFile("abovewater.txt");
    const std::regex shadow(".+shadow.*");
    for (Ogre::Entity* entity : FindEntities(".*", sceneManager))
    {
        const std::string& name = entity->getName();
        if (name == "Water01" || std::find(aboveWater.begin(), aboveWater.end(), name) != aboveWater.end())
            continue;
        entity->addVisibilityFlags(m_RefractionBit | m_DepthBit);
        for (Ogre::SubEntity* subEntity : entity->getSubEntities())
            GiveDepthTechnique(subEntity->getMaterial());
        if (std::regex_match(name, shadow))
            continue;
        for (Ogre::SubEntity* subEntity : entity->getSubEntities())
            m_RefractedMaterials.insert(subEntity->getMaterialName());
    }
}

void TheFobrique::CreateWaterTextures()
{
    int width = static_cast<int>(GetParameter(std::string(WaterPrefix) + "Textures.Refraction.Width", 2048.0f));
    int height = static_cast<int>(GetParameter(std::string(WaterPrefix) + "Textures.Refraction.Height", 1024.0f));
    // A size of nothing or less (a values file's slip) takes the default.
    width = width <= 0 ? 2048 : width;
    height = height <= 0 ? 1024 : height;
    // The targets see what the windows see: the toured camera once there is one.
    Ogre::Camera* eye = m_CameraControl.GetCamera() ? m_CameraControl.GetCamera() : camera;
    m_RefractionTexture = CreateRenderTexture(width, height, eye, Ogre::PF_R8G8B8, "refraction", true, true);
    m_DepthTexture = CreateRenderTexture(width, height, eye, Ogre::PF_FLOAT16_R, "depth", true, true);
    const auto aim = [](const Ogre::TexturePtr& texture, uint32_t mask, const std::string& scheme) {
        Ogre::RenderTarget* target = texture ? texture->getBuffer()->getRenderTarget() : nullptr;
        if (!target || target->getNumViewports() == 0)
            return;
        target->getViewport(0)->setVisibilityMask(mask);
        target->getViewport(0)->setMaterialScheme(scheme);
    };
    aim(m_RefractionTexture, m_RefractionBit, "Caustic");
    aim(m_DepthTexture, m_DepthBit, "Depth");
}

void TheFobrique::InitWater()
{
    m_Water.AddToTuningControl(m_TuningControl, WaterPrefix);
    const float warmUp = GetParameter(std::string(WaterPrefix) + "WavesInitTime", 0.0f);
    m_Water.clock = StepTime;
    if (warmUp > 0.0f)
    {
        for (float done = 0.0f; done < warmUp; done += 0.03f)
            m_Water.Step();
    }
    m_Water.Step();
    m_Water.UpdateMesh(sceneManager);
    if (Ogre::Entity* entity = m_Water.GetEntity(); entity && CloneMaterial("Water", "Water 01", Ogre::RGN_DEFAULT))
    {
        entity->setMaterialName("Water 01");
        for (Ogre::Technique* technique : entity->getSubEntity(0)->getMaterial()->getTechniques())
        {
            if (technique->getNumPasses() > 0)
                technique->getPass(0)->setCullingMode(Ogre::CULL_NONE);
        }
    }
    const std::string effect = std::string(WaterPrefix) + "Effect.";
    AddParameterLink(effect + "BumpStrength",
                     [](float strength) { SetMaterialShaderVector("Water 01", "BumpParams", strength, 0, 0, 0); });
    AddParameterLink(effect + "RefractIntensity", effect + "RefractAttenuation", [](float intensity, float fade) {
        SetMaterialShaderVector("Water 01", "RefrParams", intensity, fade, 0, 0);
    });
    for (const char* colour : {"RefrFogColor", "RefrShadeColor"})
    {
        const std::string name = effect + colour;
        AddParameterLink(name + ".r", name + ".g", name + ".b", [colour](float r, float g, float b) {
            SetMaterialShaderVector("Water 01", colour, r, g, b, 1);
        });
    }
    AddParameterLink(effect + "FresnelPow", effect + "MinReflect", effect + "EnvironmentFactor",
                     effect + "SpecularFactor", [](float power, float least, float environment, float specular) {
                         SetMaterialShaderVector("Water 01", "ReflParams", power, least, environment, specular);
                     });
    CreateWaterTextures();
    if (Ogre::Entity* entity = m_Water.GetEntity())
    {
        Ogre::Pass* pass = FindFirstPass(entity->getSubEntity(0)->getMaterial());
        SetUnitTexture(pass, "Refraction", m_RefractionTexture);
        SetUnitTexture(pass, "Depth", m_DepthTexture);
        SetUnitTexture(pass, "Environment", m_EnvironmentTexture);
        SetUnitTexture(pass, "Specular", m_SpecularTexture);
    }
    m_WaterReady = true;
}

void TheFobrique::InitCaustics()
{
    if (!sceneManager->hasCamera("Camera_projection01"))
        return;
    m_Caustic.Init(sceneManager->getCamera("Camera_projection01"), m_TuningControl, "Caustic");
    Ogre::Entity* water = m_Water.GetEntity();
    if (!m_Caustic.IsEnabled() || !water)
        return;
    m_Water.causticBit = m_Caustic.GetVisibilityBit();
    water->addVisibilityFlags(m_Caustic.GetVisibilityBit());
    m_Caustic.AddSource(water->getSubEntity(0)->getMaterial());
    for (const std::string& name : m_RefractedMaterials)
    {
        if (const Ogre::MaterialPtr material = Ogre::MaterialManager::getSingleton().getByName(name))
            m_Caustic.AddReceiver(material);
    }
}

void TheFobrique::UpdateCaustics()
{
    if (!m_Caustic.IsEnabled())
        return;
    static const Ogre::Vector3 position = ReadPosition(*this, std::string(WaterPrefix) + "Position");
    m_Caustic.waterPosition = position;
    m_Caustic.Update();
}

void TheFobrique::preUpdateRenderTextures()
{
    m_Caustic.Render();
}

void TheFobrique::InitGears()
{
    const std::regex wheel("(Cog|Balance)wheel.*");
    for (Ogre::Node* child : sceneManager->getRootSceneNode()->getChildren())
    {
        // Wheels sit anywhere below the root: walk the tree.
        std::vector<Ogre::Node*> pending{child};
        while (!pending.empty())
        {
            Ogre::Node* node = pending.back();
            pending.pop_back();
            for (Ogre::Node* below : node->getChildren())
                pending.push_back(below);
            if (!std::regex_match(node->getName(), wheel))
                continue;
            node->setInitialState();
            auto* gear = new TheFobrique3D::GearsModifier();
            gear->AddToTuning(m_TuningControl, "Gears." + node->getName() + ".");
            nodeModifiers.emplace_back(node, gear);
        }
    }
}

void TheFobrique::InitRenderOrder()
{
    unsigned short priority = 1000;
    for (const char* material : LayerMaterials)
    {
        const std::regex pattern(material);
        for (const auto& [name, object] : sceneManager->getMovableObjects("Entity"))
        {
            for (Ogre::SubEntity* subEntity : static_cast<Ogre::Entity*>(object)->getSubEntities())
            {
                if (std::regex_match(subEntity->getMaterialName(), pattern))
                    subEntity->setRenderQueueGroupAndPriority(WatchRenderQueue, priority);
            }
        }
        ++priority;
    }
    for (const char* name : MovingParts)
    {
        if (!sceneManager->hasEntity(name))
            continue;
        ++priority;
        sceneManager->getEntity(name)->setRenderQueueGroupAndPriority(WatchRenderQueue, priority);
    }
}

void TheFobrique::InitBloom()
{
    OffscreenRenderer* renderer = OffscreenRenderer::getSingletonPtr();
    if (!renderer)
        return;
    renderer->SetSceneManager(sceneManager);
    auto* chain = new OffscreenRenderer::EffectChain();
    chain->Add(new BloomEffect());
    renderer->SetEffect(chain);
    // The bloom's settings sit under the renderer's prefix in the scene's tuning.
    renderer->AddToTuning(m_TuningControl, "OffscreenRendering");
}

void TheFobrique::InitSounds()
{
    Ogre::ResourceGroupManager& resources = Ogre::ResourceGroupManager::getSingleton();
    if (resources.resourceExistsInAnyGroup("Oxbelt-2009-05-26.ogg"))
        music = LoadSound("music", "Oxbelt-2009-05-26.ogg", true, false);
    if (resources.resourceExistsInAnyGroup("Oxbelt-ambient2.ogg"))
    {
        if (OgreBASS::CSound* ambient = LoadSound("ambient", "Oxbelt-ambient2.ogg", true, false))
            sounds.push_back(ambient);
    }
    if (!sceneManager->hasEntity("Arrow_min01") || !resources.resourceExistsInAnyGroup("Oxbelt-clockticks2.ogg"))
        return;
    Ogre::SceneNode* minuteHand = sceneManager->getSceneNode("Arrow_min01");
    if (OgreBASS::CSound* ticks = LoadSound("ticks", "Oxbelt-clockticks2.ogg", true, true))
    {
        ticks->Set3DPositionAndRange(minuteHand->_getDerivedPosition(), 0.0f, 1000000.0f);
        ticks->Set3DRange(GetParameter("Sounds.ClockSoundMinDist", 0.0f), GetParameter("Sounds.ClockSoundMaxDist", 0.0f));
        sounds.push_back(ticks);
    }
}

void TheFobrique::updateSoundGroups()
{
    // Its up ahead and its view above: the scene has always turned its listener so.
    if (soundManager && m_LastBoundCamera)
        soundManager->PlaceListener(m_LastBoundCamera->getDerivedPosition(), m_LastBoundCamera->getDerivedUp(),
                                    m_LastBoundCamera->getDerivedDirection());
    BaseApplication::updateSoundGroups();
}

void TheFobrique::UpdateWater()
{
    if (!m_WaterReady)
        return;
    // Read once per process, as the scene has always done.
    static const Ogre::Vector3 position = ReadPosition(*this, std::string(WaterPrefix) + "Position");
    m_Water.waterPosition = position;
    if (m_Water.GetSceneNode())
        m_Water.GetSceneNode()->setPosition(position);
    m_Water.Step();
}

void TheFobrique::frameUpdate(bool firstWindowOfFrame, const Ogre::FrameEvent& event)
{
    if (m_WideScreenFix)
        m_WideScreenFix->Apply(camera, Ogre::Vector3::UNIT_Y);
    if (m_WaterReady)
        m_Water.UpdateMesh(sceneManager);
    UpdateCaustics();
    if (!firstWindowOfFrame)
        return;
    // The host steps the camera before the windows too: it moves twice a frame.
    beginFrame();
    m_Hands.Update(localTime, CGlobalTimer::getSingleton().total);
    transitionBrightness = transitionBrightness >= 1.0f ? 1.0f : transitionBrightness + event.timeSinceLastFrame;
    updateSoundGroups();
}

void TheFobrique::beginFrame()
{
    Ogre::Camera* controlled = m_CameraControl.GetCamera();
    if (!controlled)
        return;
    // Read once per process; a near plane of 0 or less keeps the camera's own.
    static const float nearPlane = GetParameter("ControlledCamera.NearPlane", 0.0f);
    static const float farPlane = GetParameter("ControlledCamera.FarPlane", 0.0f);
    if (nearPlane > 0.0f)
        controlled->setNearClipDistance(nearPlane);
    controlled->setFarClipDistance(farPlane);
    CGlobalTimer& timer = CGlobalTimer::getSingleton();
    m_CameraControl.Update(timer.delta);

    if (m_NoiseLastTotal >= 0.0)
        m_NoiseTime += static_cast<float>(timer.total - m_NoiseLastTotal);
    m_NoiseLastTotal = timer.total;
    if (Ogre::SceneNode* node = controlled->getParentSceneNode())
        node->translate(m_CameraNoise.GetNoise(m_NoiseTime), Ogre::Node::TS_PARENT);

    if (currentWindow && controlled != m_LastBoundCamera)
    {
        m_LastBoundCamera = controlled;
        controlled->setAspectRatio(static_cast<float>(currentWindow->width) / currentWindow->height);
        camera = controlled;
        if (CSpanModeCameraControl* span = CSpanModeCameraControl::getSingletonPtr())
        {
            span->SetCamera(controlled);
            span->SetFOVy(controlled->getFOVy().valueRadians());
        }
        for (WindowRecord* window : windows)
        {
            if (window->viewport)
                window->viewport->setCamera(controlled);
        }
    }
}
