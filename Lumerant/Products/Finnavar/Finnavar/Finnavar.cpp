#include "Finnavar/Finnavar/Finnavar.h"

#include "Marivelle/Boids/BoidArea.h"
#include "Marivelle/Boids/BoidFactory.h"
#include "Marivelle/Camera/StaticControlledCamera.h"

#include <CGlobalTimer.h>
#include <CSceneLoader.h>
#include <GrassController.h>
#include <GrassPatch.h>
#include <LeafController.h>
#include <ManualTextureLoader.h>
#include <MaterialCloning.h>
#include <ProgramDefines.h>
#include <util.h>

#include <OgreCamera.h>
#include <OgreMaterialManager.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreStringConverter.h>

#include <algorithm>

namespace Finnavar3D
{
namespace
{
// The small fish whose scene objects are only the models of their schools.
const char* const kFishPrototypes[] = {"Finnavarucker01", "Pilotfish01", "Herring01", "Scomber01"};
// The wreck seabeds' caustic clones read one texture set only.
const char* const kWreckCausticMaterials[] = {"Uboat 01_Uboat01_Caustic", "Plane_Douglas 01_Plane_Douglas01_Caustic"};
constexpr int kPlanktonWarmUpSeconds = 20;
// The pilot fish step at most this long (seconds) however long the frame.
constexpr float kLongestCompanionStep = 0.1f;

void HideTree(Ogre::SceneManager* sceneManager, const std::string& name)
{
    if (sceneManager->hasSceneNode(name))
        sceneManager->getSceneNode(name)->setVisible(false, true);
}
}

CFinnavar::CFinnavar()
    : BaseApplication("en")
{
}

CFinnavar::~CFinnavar()
{
    Marivelle3D::DestroyControlledCamera();
    m_Schools.clear();
    Marivelle3D::BoidFactory::Register("Fish", nullptr);
}

bool CFinnavar::BoolOption(const std::string& name)
{
    return Ogre::StringConverter::parseBool(options[name], false);
}

bool CFinnavar::createScene()
{
    Ogre::MaterialManager& materials = Ogre::MaterialManager::getSingleton();
    for (const std::string name : {"Grass", "Leaves"})
    {
        if (materials.resourceExists(name, Ogre::RGN_AUTODETECT))
            materials.remove(name, Ogre::RGN_AUTODETECT);
        CloneMaterial("Finnavar" + name, name, Ogre::RGN_DEFAULT);
    }
    CSceneLoader loader;

    grassEnabled = BoolOption("EnableGrass");
    schoolsEnabled = BoolOption("EnableBoids");
    pilotFishEnabled = BoolOption("EnablePilotFish");
    remorasEnabled = BoolOption("EnableRemore");
    if (BoolOption("UseHalfTextures"))
    {
        if (ManualTextureLoader* textures = ManualTextureLoader::getSingletonPtr())
            textures->SetMipMapsToSkip(".*", 1);
        halfTextures = true;
    }

    loader.Load("Ocean.SSS", sceneManager);
    InitReloadableScenes();
    loader.Load("Units.SSS", sceneManager);
    for (const char* fish : kFishPrototypes)
        HideTree(sceneManager, fish);

    camera->setNearClipDistance(1.0f);
    camera->setFarClipDistance(5000.0f);
    Marivelle3D::CreateControlledCamera(sceneManager)->AttachCamera(camera);
    InitCameras();
    InitCameraList();
    HideTree(sceneManager, "bb_Ray01");
    InitSunRays();
    InitPlankton();
    InitUnits();
    if (remorasEnabled)
        InitRemoras();
    if (pilotFishEnabled)
        InitPilotFish();
    if (schoolsEnabled)
        InitBoids();
    InitAmbientColours();

    m_Water.InitWater(sceneManager->getEntity("Ocean01"), &tuning, bumpEnabled);
    m_Water.AddToTuningControl();
    LinkLightSettings();
    if (options["EnableSounds"] == "True")
        initSoundManager();

    InitGrass();
    InitLeaves();
    InitBottomCaustics();
    // The biases hold the materials the entities wear: the seabed's are its caustic clones.
    InitMipMapBiases();
    ApplySceneParameters();
    ApplyBumpParameters();
    LoadSchoolParameters();
    m_Units.LoadParameters(0);
    // The overlays (the fader among them) are drawn once the application
    // base registers its overlay system with the scene manager, right after
    // this set-up.
    CollectSceneTimeMaterials();
    for (const char* material : kWreckCausticMaterials)
        AddProgramDefinesToMaterials(material, "", "USE_TEXCOORD1.*", "");
    return true;
}

void CFinnavar::InitPlankton()
{
    m_Plankton.Init(sceneManager, "Plankton01.tga", sceneManager->getSceneNode("bb_Ray01"), -1.0f);
    m_Plankton.AddParametersToTuningControl("Plankton", &tuning);
    for (int second = 0; second < kPlanktonWarmUpSeconds; ++second)
        m_Plankton.UpdateParticles(1.0f);
}

void CFinnavar::frameUpdate(bool firstWindowOfFrame, const Ogre::FrameEvent& event)
{
    if (!sceneLoaded || !firstWindowOfFrame)
        return;
    const float dt = CGlobalTimer::getSingleton().delta;
    m_SceneTime += dt;
    Ogre::FrameEvent frame = event;
    frame.timeSinceLastEvent = dt;
    frame.timeSinceLastFrame = dt;

    ConsumeChangeRequests();
    updateSoundGroups();
    m_CameraControl.Update(dt);
    UpdateSchools(dt);
    UpdateUnits(frame);
    if (remorasEnabled)
        m_Remoras.Update(dt);
    if (pilotFishEnabled)
        m_PilotFish.Update(std::min(dt, kLongestCompanionStep));
    if (m_Leaves && leavesEnabled)
        m_Leaves->Update();
    m_SunRays.Update(camera, dt);
    m_SunRays.UpdateShaderParams();
    m_Plankton.Update(dt, camera);
    m_Water.Update(camera->getDerivedPosition(), dt);
    UpdateSceneTimeMaterials();
    if (m_Grass && grassEnabled)
    {
        for (const auto& patch : m_Grass->GetPatches())
            patch->Update();
    }
    if (Marivelle3D::StaticControlledCamera* controlled = Marivelle3D::GetControlledCamera())
        controlled->Update(frame);
}

void CFinnavar::ConsumeChangeRequests()
{
    // A feature that was off at the start is built on its first request;
    // switching it off only hides it.
    if (grassChangeRequest.exchange(false))
    {
        if (m_Grass)
            ShowGrass(grassEnabled);
        else if (grassEnabled)
            InitGrass();
    }
    const auto buildOnce = [this](bool built, void (CFinnavar::*build)()) {
        if (built)
            return;
        (this->*build)();
        ApplySceneParameters();
        ApplyBumpParameters();
    };
    if (schoolsChangeRequest.exchange(false))
    {
        buildOnce(m_SchoolsCreated, &CFinnavar::InitBoids);
        ShowSchools(schoolsEnabled);
    }
    if (remorasChangeRequest.exchange(false))
    {
        buildOnce(m_RemorasCreated, &CFinnavar::InitRemoras);
        m_Remoras.SetVisible(remorasEnabled);
    }
    if (pilotFishChangeRequest.exchange(false))
    {
        buildOnce(m_PilotFishCreated, &CFinnavar::InitPilotFish);
        m_PilotFish.SetVisible(pilotFishEnabled);
    }
}
}
