#include "TheFobrique/TheFobrique/TheFobrique.h"

#include "TheFobrique/Gears/GearsModifier.h"

#include <BASSSoundManager.h>
#include <CGlobalTimer.h>
#include <CSceneLoader.h>
#include <Common/WideScreen/WideScreenFix.h>
#include <MaterialCloning.h>
#include <ProgramDefines.h>
#include <RandomGenerators.h>
#include <SpanModeCameraControl.h>
#include <WindowRecord.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreFrameListener.h>
#include <OgreMaterialManager.h>
#include <OgreResourceGroupManager.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreViewport.h>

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

// A place read from the tuning tree under the name, x, y and z.
Ogre::Vector3 ReadPosition(const CTuningControlListener& tuning, const std::string& name)
{
    return {tuning.GetParameter(name + ".x", 0.0f), tuning.GetParameter(name + ".y", 0.0f),
            tuning.GetParameter(name + ".z", 0.0f)};
}
}

TheFobrique::TheFobrique()
    : BaseApplication("en")
{
    transitionBrightness = 0.0f;
}

TheFobrique::~TheFobrique() = default;

bool TheFobrique::createScene()
{
    CSceneLoader loader;
    loader.Load("thefobrique.SSS", sceneManager);
    // The water the scene file shows in the editor is drawn by the simulation.
    if (sceneManager->hasEntity("Water01"))
        sceneManager->getEntity("Water01")->setVisible(false);
    AddProgramDefinesToMaterials("Water", "FLIP_SCREEN_COORDS=1", "", "");
    InitCameras();
    InitWater();
    InitCaustics();
    m_Hands.SetUp(sceneManager, localTime, CGlobalTimer::getSingleton().total);
    InitGears();
    InitRenderOrder();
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
    // What lies under the water takes the light, but for the shadows.
    const std::regex shadow(".+shadow.*");
    for (const auto& [name, object] : sceneManager->getMovableObjects("Entity"))
    {
        if (object == water || name == "Water01" || std::regex_match(name, shadow))
            continue;
        for (Ogre::SubEntity* subEntity : static_cast<Ogre::Entity*>(object)->getSubEntities())
            m_Caustic.AddReceiver(subEntity->getMaterial());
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
