#include "Astrolind/Astrolind/Astrolind.h"

#include "Orbelline/Camera/OrbellineAutoviewCamera.h"
#include "Orbelline/Camera/StarrySkyAutoviewCamera.h"
#include "Orbelline/Camera/StarrySkyCamera.h"
#include "Orbelline/Groups/FontScaling.h"
#include "Orbelline/Navigation/OrbellineCameraManager.h"
#include "Orbelline/Navigation/OrbellineSpeedControl.h"
#include "Orbelline/ObjectsDB/ObjectsDB.h"
#include "Orbelline/StarrySky/ConstellationScene.h"
#include "Orbelline/StarrySky/HorizonLine.h"
#include "Orbelline/StarrySky/StarrySkyGrid.h"
#include "Orbelline/StarrySky/StarrySkyOrbelline.h"
#include "Orbelline/StarrySky/Sun.h"
#include "Orbelline/StarrySky/SunDisplay.h"
#include "Orbelline/StarrySky/LensFlaresSystem.h"

#include <BASSSoundManager.h>
#include <CSceneLoader.h>
#include <GeometryHelpers.h>
#include <ManualTextureLoader.h>
#include <SceneGraphUtil.h>
#include <SpanModeCameraControl.h>
#include <SpeedControl.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreStringConverter.h>
#include <OgreViewport.h>

#include <cmath>

using namespace Orbelline3D;

namespace
{
// The sun's billboard and the Moon draw over the sky map's stars and lines.
constexpr Ogre::uint8 kSunQueue = 97;
constexpr Ogre::ushort kSunPriority = 50;
constexpr Ogre::ushort kMoonPriority = 70;
}

Astrolind::Astrolind(const std::string& language)
    : BaseApplication(language)
{
    // The scene makes the globe's speed control itself.
    createSpeedControl = false;
}

Astrolind::~Astrolind()
{
    delete skyGrid;
    skyGrid = nullptr;
    if (starrySky)
        starrySky->DestroyCaptions(true);
    delete starrySky;
    starrySky = nullptr;
    delete sun;
    sun = nullptr;
    delete SpeedControl::getSingletonPtr();
    delete CObjectsDB::getSingletonPtr();
    delete cameraManager;
    cameraManager = nullptr;
    if (sceneManager)
        sceneManager->removeRenderQueueListener(this);
}

bool Astrolind::createScene()
{
    tuning.Load("Sky Map.txt");
    delete SpeedControl::getSingletonPtr();
    new OrbellineSpeedControl(tuning);
    if (!CObjectsDB::getSingletonPtr())
        new CObjectsDB(databaseFileName, language == "zh_CN" ? "en" : language);

    highResTextures = options["ShrinkTextures"] != "True";
    const std::string& scale = options["Scale"];
    if (Ogre::StringConverter::isNumber(scale))
        zoom = Ogre::StringConverter::parseReal(scale);

    CSceneLoader loader;
    SetTextureReduction(!highResTextures, 2048);
    for (const char* pack : {"sun.SSS", "space.SSS", "planets.SSS"})
        loader.Load(pack, sceneManager);

    CreateCameras();
    sun = new CSun();
    sun->Init(sceneManager, &tuning);
    CreateStarrySky();
    CreateBillboards();
    initSoundManager();
    sceneManager->addRenderQueueListener(this);
    return true;
}

void Astrolind::SetTextureReduction(bool reduce, uint32_t fromWidth)
{
    if (ManualTextureLoader* textureLoader = ManualTextureLoader::getSingletonPtr())
    {
        textureLoader->shrinkLargeTextures = reduce;
        textureLoader->shrinkMinWidth = fromWidth;
    }
}

// The sky tour takes over the view of the globe tour, which is only needed
// for that hand-over: it and the sky camera leave the manager again.
void Astrolind::CreateCameras()
{
    cameraManager = new COrbellineCameraManager(camera);
    auto* globeTour = new COrbellineAutoviewCamera(camera, &tuning, "Camera.Orbelline");
    cameraManager->AddCamera(globeTour, kAutoviewCamera);
    cameraManager->SwitchToCamera(kAutoviewCamera);
    globeTour->SetDynamicZoom(false);
    globeTour->SetZoom(zoom);
    globeTour->RandomizeView();
    globeTour->Update();

    auto* skyCamera = new CStarrySkyCamera(camera, &tuning);
    skyCamera->LoadParameters("StarrySky", sceneManager->getRootSceneNode(), "");
    cameraManager->AddCamera(skyCamera, kSkyCamera);
    auto* skyTour = new CStarrySkyAutoviewCamera(camera, &tuning);
    cameraManager->AddCamera(skyTour, kAutoSkyCamera);
    cameraManager->SwitchToCamera(kSkyCamera);
    cameraManager->SwitchToCamera(kAutoSkyCamera);

    delete cameraManager->ReleaseCamera(kAutoviewCamera);
    delete cameraManager->ReleaseCamera(kSkyCamera);
    skyTour->SetSpeed(rotationSpeed);
    skyTour->RandomizeView();
}

void Astrolind::CreateStarrySky()
{
    starrySky = new CStarrySky(&tuning, language);
    auto size = options.find("StarsSize");
    if (size != options.end())
    {
        const Ogre::Real value = Ogre::StringConverter::parseReal(size->second, NAN);
        starrySky->starSizeFactor = std::isnan(value) ? 1.0f : value;
    }
    starrySky->InitStars(sceneManager);
    starrySky->InitSolarSystem();
    LoadConstellations();
    starrySky->SetObjectPicker(nullptr);
    starrySky->InitCaptions();

    // The grid lays its captions to be read from where the camera stands now.
    camera->getParentSceneNode()->_update(true, true);
    skyGrid = new CStarrySkyGrid(sceneManager, starrySky->GetCaptionFont(), starrySky->GetSkyNode());
    skyGrid->Init(&tuning, camera);
    skyGrid->SetRenderQueueGroups();
    skyGrid->SetVisible(false, false);

    if (Ogre::Entity* sunEntity = sun->GetEntity())
        sunEntity->setRenderQueueGroupAndPriority(kSunQueue, kSunPriority);
    if (Ogre::Entity* moon = starrySky->GetSolarSystem().GetMoon().entity)
        moon->setRenderQueueGroupAndPriority(kSunQueue, kMoonPriority);
    sun->ResetObturation();
    for (CPlanet* planet : starrySky->GetSolarSystem().GetRenderOrder())
        if (planet->entity)
            planet->entity->setVisible(true);
}

// The artwork's scene is read into a scene manager of its own, which goes
// once the sky has taken what it needs.
void Astrolind::LoadConstellations()
{
    SetTextureReduction(!highResTextures, 0);
    starrySky->InitConstellations(CConstellationScene().GetSceneManager());
}

int Astrolind::BillboardMode(const std::string& name)
{
    const auto startsWith = [&name](const char* prefix, size_t length) {
        return name.size() > length && name.compare(0, length, prefix) == 0;
    };
    if (startsWith("bb_", 3))
        return CBillBoardSystem::AboutZ;
    if (startsWith("bb2_", 4))
        return CBillBoardSystem::LookAt;
    if (startsWith("bb3_", 4))
        return CBillBoardSystem::RollWithTargetUp;
    return -1;
}

void Astrolind::CreateBillboards()
{
    for (Ogre::SceneNode* node : FindSceneNodes("bb.*", nullptr, sceneManager))
    {
        const int mode = BillboardMode(node->getName());
        if (mode >= 0)
            billboards.Add(node, camera->getParentSceneNode(), mode);
    }
}

bool Astrolind::initSoundManager()
{
    if (!BaseApplication::initSoundManager())
        return false;
    soundManager->CreateSound("Music", "music01.ogg", 1, false, 0);
    music = soundManager->GetSound("Music");
    return true;
}

void Astrolind::enableMusic(bool on)
{
    if (!music)
        return;
    if (on && !music->IsPlaying())
        music->Play(false);
    else if (!on && music->IsPlaying())
        music->Pause();
}

void Astrolind::setMusicVolume(float volume)
{
    if (music)
        music->SetVolume(volume);
}

void Astrolind::ObserverAngles(const Ogre::Vector3& position, double& latitude, double& longitude)
{
    Ogre::Vector3 axis = Ogre::Vector3::UNIT_Z;
    Ogre::Vector3 reference = Ogre::Vector3::UNIT_Y;
    float yaw = 0.0f;
    float pitch = 0.0f;
    DirectionToYawPitch(position, axis, reference, yaw, pitch);
    if (yaw < 0.0f)
        yaw += Ogre::Math::TWO_PI;
    latitude = pitch * 57.29578f;
    longitude = yaw * 57.29578f;
}

void Astrolind::frameUpdate(bool firstWindowOfFrame, const Ogre::FrameEvent& event)
{
    if (!firstWindowOfFrame)
    {
        // Every further display turns the captions to its own view.
        if (starrySky)
            starrySky->UpdateCaptions(camera, camera);
        return;
    }
    if (COrbellineCamera* current = cameraManager ? cameraManager->GetCurrentCamera() : nullptr)
        current->Update();
    if (starrySky)
    {
        CMoon& moon = starrySky->GetSolarSystem().GetMoon();
        ObserverAngles(camera->getDerivedPosition(), moon.observerLatitude, moon.observerLongitude);
        starrySky->Update(event.timeSinceLastFrame, zoom, true, sun,
                          currentWindow ? currentWindow->viewport : nullptr);
    }
    if (skyGrid)
        skyGrid->Update(camera);
    billboards.Update();
    if (sun && cameraManager)
    {
        SpeedControl* speed = SpeedControl::getSingletonPtr();
        sun->Update(*cameraManager, speed ? speed->CurrentSpeed : 1.0f);
    }
}

void Astrolind::renderQueueStarted(Ogre::uint8 queueGroupId, const Ogre::String&, bool&)
{
    if (queueGroupId != kSunQueue || !sun || !cameraManager)
        return;
    CSpanModeCameraControl* span = CSpanModeCameraControl::getSingletonPtr();
    const int key = span ? span->GetCurrentDisplay() : -1;
    UpdateSunForDisplay(*sun, *cameraManager, starrySky, key);
}

void Astrolind::SetZoom(float z)
{
    if (!camera || !(z >= -2.0f && z <= 2.0f))
        return;
    zoom = z;
    COrbellineCamera* current = cameraManager ? cameraManager->GetCurrentCamera() : nullptr;
    if (!current)
        return;
    current->SetZoom(z);
    const float scale = current->GetRelativeScale();
    if (starrySky)
        starrySky->UpdateForScale(scale);
    if (skyGrid)
        skyGrid->UpdateForScale(scale);
}

void Astrolind::SetStarBrightness(float x)
{
    if (!starrySky)
        return;
    const float lo = GetParameter("StarrySky.Stars.StarrySkyMode.MinVisibleMagnitudeMin", 6.5f);
    const float mid = GetParameter("StarrySky.Stars.StarrySkyMode.MinVisibleMagnitude", 7.5f);
    const float hi = GetParameter("StarrySky.Stars.StarrySkyMode.MinVisibleMagnitudeMax", 8.5f);
    starrySky->SetSkyMapMinVisibleMagnitude(x >= 0.0f ? (1.0f - x) * mid + x * hi : (1.0f + x) * mid - x * lo);
}

void Astrolind::SetFontScale(float x)
{
    FontScaling::FontSizeFactor = (1.0f - x) * GetParameter("FontScaling.CustomFontScaleMin", 0.75f) +
                                  x * GetParameter("FontScaling.CustomFontScaleMax", 1.25f);
    FontScaling::h1200 = GetParameter("FontScaling.h1200", 72.0f);
    FontScaling::h768 = GetParameter("FontScaling.h768", 92.0f);
    FontScaling::MinHeightScale = GetParameter("FontScaling.MinHeightScale", 1.2f);
    FontScaling::MinHeight = GetParameter("FontScaling.MinHeight", 1200.0f);
}

void Astrolind::SetPlanetsSize(float x, bool animated)
{
    if (!starrySky)
        return;
    const float c = 1.0f - x;
    const auto pair = [this, c, x](const char* planets, const char* moon) {
        return AnimatedScalePair::Pair{c * GetParameter(planets, 0.0f) + x, c * GetParameter(moon, 0.0f) + x};
    };
    starrySky->GetSolarSystem().GetScaleAnimation().Retarget(
        pair("StarrySky.Planets.ScaleAnimationMin", "StarrySky.Planets.ScaleAnimationMinMoon"), animated);
    starrySky->GetPlanetCaptionShifts().Retarget(
        pair("StarrySky.Planets.ShiftScaleAnimationMin", "StarrySky.Planets.ShiftScaleAnimationMinMoon"), animated);
}
