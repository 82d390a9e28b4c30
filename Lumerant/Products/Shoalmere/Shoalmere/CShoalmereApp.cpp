#include "Shoalmere/Shoalmere/CShoalmereApp.h"

#include "Shoalmere/Camera/CameraControl.h"

#include <CGlobalTimer.h>
#include <CSceneLoader.h>
#include <FogModeOf.h>
#include <LeafController.h>
#include <MaterialCloning.h>
#include <RandomGenerators.h>
#include <TruncateToInt.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreLight.h>
#include <OgreRenderWindow.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreViewport.h>

namespace
{
constexpr float kWarmUpStep = 0.01f;
constexpr float kWarmUpMinimum = 30.0f;
constexpr float kWarmUpMaximum = 60.0f;
// Near planes the engine accepts.
constexpr float kSmallestNearPlane = 1e-6f;
// After the foam (51) and the sand shadow (60).
constexpr Ogre::uint8 kPlantsRenderQueueGroup = 62;

const char* const kSpecularVariants[] = {"DiffuseAlpha-Bump", "Diffuse-Lightmap-Bump-EnvironmentAlpha",
                                         "Diffuse-Bump-EnvironmentAlpha"};
const char* const kPlants[] = {"Grass01", "Palm_trunk01", "Palm_leaves01", "Palm_leaves02", "Branch01", "Shell01"};

// The scene's fog: read from the first scene of this class in the process
// and kept for every later one.
struct FogValues
{
    Ogre::FogMode mode;
    Ogre::ColourValue colour;
    float density;
    float linearStart;
    float linearEnd;
};

FogValues ReadFog(TuningControl& tuning)
{
    FogValues fog;
    fog.colour.b = tuning.GetParameter("Fog.Color.b", 0.0f).Value;
    fog.colour.g = tuning.GetParameter("Fog.Color.g", 0.0f).Value;
    fog.colour.r = tuning.GetParameter("Fog.Color.r", 0.0f).Value;
    fog.colour.a = 1.0f;
    fog.mode = FogModeOf(static_cast<float>(TruncateToInt(tuning.GetParameter("Fog.Mode", 0.0f).Value)));
    fog.density = tuning.GetParameter("Fog.Density", 0.0f).Value;
    fog.linearStart = tuning.GetParameter("Fog.LinearStart", 0.0f).Value;
    fog.linearEnd = tuning.GetParameter("Fog.LinearEnd", 0.0f).Value;
    return fog;
}
}

CShoalmereApp::CShoalmereApp()
    : BaseApplication("en")
{
}

CShoalmereApp::~CShoalmereApp()
{
    for (auto& control : m_CameraControls)
        control.reset();
    m_LeafController.reset();
    m_FoamPostMaterial.reset();
    m_WaterMaterial.reset();
    m_CausticMaterial.reset();
}

Shoalmere3D::CameraControl* CShoalmereApp::GetCameraControl(int number) const
{
    return number >= 1 && number <= kControlCount ? m_CameraControls[size_t(number - 1)].get() : nullptr;
}

bool CShoalmereApp::createScene()
{
    for (const char* name : kSpecularVariants)
        CloneMaterial(std::string(name) + "-SB", name, Ogre::RGN_DEFAULT);

    {
        CSceneLoader loader;
        loader.Load("Shoalmere.SSS", sceneManager);
    }

    const Ogre::Camera* first = sceneManager->getCamera("Camera01_01");
    camera->setFOVy(first->getFOVy());
    camera->setFarClipDistance(first->getFarClipDistance());
    camera->setNearClipDistance(first->getNearClipDistance());
    camera->getParentSceneNode()->setPosition(first->getDerivedPosition());
    camera->getParentSceneNode()->setOrientation(first->getDerivedOrientation());
    if (!windows.empty() && windows.front()->height > 0)
        camera->setAspectRatio(static_cast<float>(windows.front()->width) / static_cast<float>(windows.front()->height));

    for (auto& control : m_CameraControls)
        control = std::make_unique<Shoalmere3D::CameraControl>(sceneManager);
    InitCameras();
    m_CamerasReady = true;
    SelectCameraControl(m_DisplayCount);
    for (WindowRecord* record : windows)
    {
        if (record->viewport)
            record->viewport->setCamera(camera);
    }

    // Shown from the first frame on, once the water's passes are set.
    sceneManager->getSceneNode("Water01")->setVisible(false, true);

    InitLights();
    InitBottom();
    m_WaterQuality = 2;
    InitWater();
    InitOceanWave();
    InitWavePieces();
    InitFoamPostObject();
    InitSkybox();
    InitBump();
    InitLeaves();
    InitSandShadow();

    WarmUpShore();

    sceneManager->addRenderQueueListener(this);
    if (options["EnableSounds"] == "True")
        initSoundManager();
    sceneManager->setAmbientLight(Ogre::ColourValue(1.0f, 1.0f, 1.0f, 1.0f));
    for (const char* name : kPlants)
        sceneManager->getEntity(name)->setRenderQueueGroup(kPlantsRenderQueueGroup);
    return true;
}

void CShoalmereApp::WarmUpShore()
{
    float simulated = 0.0f;
    while (simulated < RandomFloat(kWarmUpMinimum, kWarmUpMaximum))
    {
        m_Wave.AdvanceWarmUp();
        m_WavePieces.AdvanceWarmUp();
        m_Wave.Update();
        m_WavePieces.Update();
        UpdateFoamPostTime(kWarmUpStep);
        simulated += kWarmUpStep;
    }
}

void CShoalmereApp::InitCameras()
{
    const float farPlane = tuning.GetParameter("ControlledCamera.FarPlane", 0.0f).Value;
    const float nearPlane = tuning.GetParameter("ControlledCamera.NearPlane", 0.0f).Value;
    // The engine refuses a near plane of 0: the cameras keep their own then.
    const bool setNear = nearPlane > kSmallestNearPlane;
    const char* const prefixes[kControlCount] = {"Camera01", "Camera02", "Camera03"};
    for (const auto& [name, sceneCamera] : sceneManager->getCameras())
    {
        sceneCamera->setFarClipDistance(farPlane);
        if (setNear)
            sceneCamera->setNearClipDistance(nearPlane);
        for (int i = 0; i < kControlCount; ++i)
        {
            if (name.compare(0, 8, prefixes[i]) == 0)
                m_CameraControls[size_t(i)]->AddCamera(sceneCamera);
        }
        sceneCamera->setAspectRatio(camera->getAspectRatio());
    }
    if (setNear)
        camera->setNearClipDistance(nearPlane);
    camera->setFarClipDistance(farPlane);

    const char* const tuningPrefixes[kControlCount] = {"Camera.Control01", "Camera.Control02", "Camera.Control03"};
    for (int i = 0; i < kControlCount; ++i)
        m_CameraControls[size_t(i)]->AddToTuningControl(tuning, tuningPrefixes[i]);
    for (auto& control : m_CameraControls)
        control->PrepareCameras();
}

void CShoalmereApp::InitLights()
{
    for (const auto& [name, object] : sceneManager->getMovableObjects("Light"))
    {
        auto* light = static_cast<Ogre::Light*>(object);
        const Ogre::ColourValue current = light->getDiffuseColour();
        const std::string key = "Light." + name + ".Color.";
        const Ogre::ColourValue colour(GetParameter(key + "r", current.r), GetParameter(key + "g", current.g),
                                       GetParameter(key + "b", current.b), 1.0f);
        light->setDiffuseColour(colour);
        light->setSpecularColour(colour);
    }
}

void CShoalmereApp::InitLeaves()
{
    m_LeafController = std::make_unique<LeafController>(sceneManager, &tuning, "Leaves.txt", "Leaves");
}

void CShoalmereApp::SelectCameraControl(int displayCount)
{
    // A choice made before the scene is loaded counts from its load on.
    m_DisplayCount = displayCount;
    if (!m_CamerasReady)
        return;
    // The camera leaves its set without a node: the next set starts where it
    // stood, so that this frame's water passes see a real view.
    const Ogre::Vector3 position = camera->getDerivedPosition();
    const Ogre::Quaternion orientation = camera->getDerivedOrientation();
    Shoalmere3D::CameraControl* target = nullptr;
    if (displayCount == 1)
    {
        m_CameraControls[1]->DetachCamera();
        m_CameraControls[2]->DetachCamera();
        target = m_CameraControls[0].get();
    }
    else
    {
        m_CameraControls[0]->DetachCamera();
        const size_t unused = displayCount == 2 ? 2 : 1;
        m_CameraControls[unused]->DetachCamera();
        target = m_CameraControls[displayCount == 2 ? 1 : 2].get();
    }
    if (target->AttachCamera(camera))
    {
        target->SetPosition(position);
        target->SetOrientation(orientation);
    }
}

void CShoalmereApp::frameUpdate(bool firstWindowOfFrame, const Ogre::FrameEvent& event)
{
    if (!firstWindowOfFrame)
    {
        UpdateWaterPasses();
        return;
    }

    static const FogValues fog = ReadFog(tuning);
    sceneManager->setFog(fog.mode, fog.colour, fog.density, fog.linearStart, fog.linearEnd);
    for (WindowRecord* record : windows)
    {
        if (record->viewport)
            record->viewport->setBackgroundColour(fog.colour);
    }
    transitionBrightness = 1.0f;

    Ogre::SceneNode* sand = sceneManager->getSceneNode("Sand01");
    m_CoastNoise.Modify(sand);
    UpdateWaterMotion();
    m_Wave.Update();
    m_WavePieces.Update();
    UpdateFoamPostTime(CGlobalTimer::getSingleton().delta);
    m_Water.GetWaterSurface().SetFogColour(fog.colour.r, fog.colour.g, fog.colour.b);
    UpdateWaterPasses();
    sceneManager->getSceneNode("Water01")->setVisible(true, true);
    m_Wave.Foam().UpdateShaderParameters();
    m_WavePieces.Foam().UpdateShaderParameters();
    m_LeafController->Update();
    updateSoundGroups();
    for (auto& control : m_CameraControls)
    {
        if (control && control->GetCamera())
            control->Update(event);
    }
}
