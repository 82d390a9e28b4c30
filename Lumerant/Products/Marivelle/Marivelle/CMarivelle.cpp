// The open sea's set-up and frame: the scene files, the floor versions, the
// camera with its noise, the fish schools, the plankton, the dolphins, the
// surface, the lights and the fog.
#include "Marivelle/Marivelle/CMarivelle.h"

#include "Common/Materials/MipMapBiases.h"
#include "Marivelle/Boids/Boid.h"
#include "Marivelle/Boids/BoidArea.h"
#include "Marivelle/Camera/StaticControlledCamera.h"
#include "Marivelle/Marivelle/SceneLightSettings.h"
#include "Marivelle/Marivelle/SetEntityAmbient.h"
#include "Marivelle/Units/Unit.h"

#include <CSceneLoader.h>
#include <ManualTextureLoader.h>
#include <RandomGenerators.h>
#include <util.h>

#include <OgreAnimationState.h>
#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreFrameListener.h>
#include <OgreLight.h>
#include <OgreMath.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreStringConverter.h>

#include <algorithm>
#include <cmath>

using namespace Marivelle3D;

namespace
{
// A strength below this leaves its noise axis off.
constexpr float kNoticeableStrength = 0.000001f;
// The units step at this pace; a longer frame is cut to just under ten steps.
constexpr float kUnitStep = 0.01f;
constexpr float kLongestFrame = 0.099999994f;
// The height of water the units' levels share.
constexpr float kLevelsHeight = 108.0f;
constexpr float kDegrees = 0.017453292f;

struct FloorVersion
{
    const char* sceneFile;
    const char* listFile;
};
constexpr FloorVersion kFloorVersions[] = {{"Ocean_floor.SSS", "objs_full_floor.txt"},
                                           {"Ocean_floor_low.SSS", "objs_low_floor.txt"},
                                           {"Ocean_floor_lite.SSS", "objs_lite_floor.txt"}};
constexpr int kFloorLevels = 4;
// Per level: the version shown (-1 none) and whether the schools show.
constexpr int kShownVersion[kFloorLevels] = {0, 1, 2, -1};
constexpr bool kSchoolsShown[kFloorLevels] = {true, true, false, false};

// An option read the engine's way ("true", "yes", "1", "on" and their
// opposites, any case); anything else is no value.
bool OptionIsTrue(const std::map<std::string, std::string>& options, const char* name)
{
    const auto option = options.find(name);
    return option != options.end() && Ogre::StringConverter::parseBool(option->second, false);
}

// Starts the noise on every axis strong enough to be seen; an axis once on stays on.
void SetNoiseStrength(CNoiseCoord& noise, const Ogre::Vector3& strength)
{
    noise.m_Strength = strength;
    noise.m_EnabledX = noise.m_EnabledX || std::fabs(strength.x) > kNoticeableStrength;
    noise.m_EnabledY = noise.m_EnabledY || std::fabs(strength.y) > kNoticeableStrength;
    noise.m_EnabledZ = noise.m_EnabledZ || std::fabs(strength.z) > kNoticeableStrength;
}

void RandomiseStartPhase(CNoiseCoord& noise)
{
    noise.m_StartPhase = Ogre::Vector3(RandomFloat(-10.0f, 10.0f), RandomFloat(-10.0f, 10.0f), RandomFloat(-10.0f, 10.0f));
}

std::string SchoolName(int number)
{
    return FormatString("Fish%02i", number);
}
}

CMarivelle::CMarivelle()
    : BaseApplication("en")
{
}

CMarivelle::~CMarivelle()
{
    DestroyControlledCamera();
    m_boidAreas.clear();
}

StaticControlledCamera* CMarivelle::ControlledCamera() const
{
    return GetControlledCamera();
}

void CMarivelle::LoadSceneFile(CSceneLoader& loader, const std::string& file)
{
    loader.Load(file.c_str(), sceneManager);
}

void CMarivelle::ApplyHalfTextures() const
{
    if (!OptionIsTrue(options, "UseHalfTextures"))
        return;
    if (!ManualTextureLoader::getSingletonPtr())
        new ManualTextureLoader();
    ManualTextureLoader::getSingleton().SetMipMapsToSkip(".*", 1);
}

bool CMarivelle::createScene()
{
    ApplyHalfTextures();
    CSceneLoader loader;
    LoadSceneFile(loader, "Ocean.SSS");
    LoadOceanFloor();
    LoadSceneFile(loader, "Units.SSS");
    camera->setNearClipDistance(1.0f);
    camera->setFarClipDistance(5000.0f);
    CreateControlledCamera(sceneManager)->AttachCamera(camera);
    InitCameras();
    for (const char* name : {"Camera_Cylinder01", "Camera_Cylinder02", "bb_Ray01"})
        sceneManager->getSceneNode(name)->setVisible(false, true);
    if (m_sunRaysOn)
    {
        m_sunRays.visibilityCamera = camera;
        m_sunRays.Init(sceneManager, &tuning, "Caustic");
    }
    if (m_planktonOn)
        InitPlankton();
    InitBoids();
    InitUnits();
    m_water.InitWater(sceneManager->getEntity("Ocean01"), &tuning, m_causticsOn);
    m_water.AddToTuningControl();
    InitAmbient();
    LinkLightSettings();
    const auto sounds = options.find("EnableSounds");
    if (sounds != options.end() && sounds->second == "True")
        initSoundManager();
    InitFog();
    InitMipMapBiases(sceneManager, *this);
    return true;
}

void CMarivelle::LoadOceanFloor()
{
    ApplyHalfTextures();
    // A level out of the range (a settings file edited by hand) takes the nearest one.
    const int level = std::clamp(m_floorDetail.load(), 0, kFloorLevels - 1);
    CSceneLoader loader;
    for (int version = 0; version < 3; ++version)
    {
        if (version != kShownVersion[level])
            SetListedEntitiesVisible(kFloorVersions[version].listFile, false);
    }
    if (kShownVersion[level] >= 0)
        ShowFloorVersion(kShownVersion[level], loader);
    if (m_boidsVisible != kSchoolsShown[level])
        ToggleBoidsVisible();
}

void CMarivelle::ShowFloorVersion(int version, CSceneLoader& loader)
{
    // A version is loaded once; afterwards it is only shown and hidden.
    if (!SetListedEntitiesVisible(kFloorVersions[version].listFile, true))
        LoadSceneFile(loader, kFloorVersions[version].sceneFile);
}

bool CMarivelle::SetListedEntitiesVisible(const std::string& listFile, bool visible)
{
    if (!sceneManager)
        return false;
    bool found = false;
    for (const std::string& name : LoadStringsFromFile(listFile))
    {
        if (!sceneManager->hasEntity(name))
            continue;
        sceneManager->getEntity(name)->setVisible(visible);
        found = true;
    }
    return found;
}

void CMarivelle::SwitchCameraMode()
{
    m_useStaticCamera = !m_useStaticCamera;
}

void CMarivelle::FollowCameraMode()
{
    if (m_useStaticCamera != m_cameraControlStatic && m_cameraControl.SwitchCameraMode())
        m_cameraControlStatic = !m_cameraControlStatic;
}

void CMarivelle::InitCameras()
{
    m_useStaticCamera = OptionIsTrue(options, "UseStaticCamera");
    m_cameraControlStatic = m_useStaticCamera;
    if (m_useStaticCamera)
        m_cameraControl.m_UseStaticCamera = true;
    LinkCameraNoise();
    m_cameraControl.LinkTargetNoiseToCtrl(&tuning, "Camera.TargetNoise.");
    m_cameraControl.SetCamera(sceneManager->getCamera("Camera01"), sceneManager->getCamera("Camera02"));
    StaticControlledCamera* controlled = ControlledCamera();
    controlled->SetFromCamera(sceneManager->getCamera("Camera02"), true);
    controlled->m_PitchLimitsEnabled = false;
    controlled->m_SavedFOV = controlled->GetCamera()->getFOVy().valueRadians();
    m_cameraControl.InitOverlay();
    m_cameraControl.m_StaticTranslationNoise = &m_cameraNoiseMain1Translation;
    m_cameraControl.m_StaticRotationNoise = &m_cameraNoiseMain1Rotation;
    m_cameraControl.m_DynamicTranslationNoise = &m_cameraNoiseMain2Translation;
    m_cameraControl.m_SpareNoise = &m_cameraNoiseMain2Rotation;
    m_cameraControl.LoadParameters(&tuning);
    InitCameraAngles();
}

void CMarivelle::LinkCameraNoise()
{
    const std::string main1 = "Camera.Noise.Main1.Translation.";
    AddParameterLink(main1 + "Strength.x", main1 + "Strength.y", main1 + "Strength.z", [this](float x, float y, float z) {
        SetNoiseStrength(m_cameraNoiseMain1Translation, Ogre::Vector3(x, y, z));
    });
    AddParameterLink(main1 + "Frequency.x", main1 + "Frequency.y", main1 + "Frequency.z",
                     [this](float x, float y, float z) { m_cameraNoiseMain1Translation.m_Frequency = Ogre::Vector3(x, y, z); });

    // Read once: the rotation of the static view and the drift of the dynamic one.
    const auto readNoise = [this](CNoiseCoord& noise, const std::string& prefix) {
        SetNoiseStrength(noise, Ogre::Vector3(GetParameter(prefix + "Strength.x", 0.0f),
                                              GetParameter(prefix + "Strength.y", 0.0f),
                                              GetParameter(prefix + "Strength.z", 0.0f)));
        noise.m_Frequency = Ogre::Vector3(GetParameter(prefix + "Frequency.x", 0.0f),
                                          GetParameter(prefix + "Frequency.y", 0.0f),
                                          GetParameter(prefix + "Frequency.z", 0.0f));
    };
    readNoise(m_cameraNoiseMain1Rotation, "Camera.Noise.Main1.Rotation.");
    RandomiseStartPhase(m_cameraNoiseMain1Translation);
    RandomiseStartPhase(m_cameraNoiseMain1Rotation);
    readNoise(m_cameraNoiseMain2Translation, "Camera.Noise.Main2.Translation.");
    RandomiseStartPhase(m_cameraNoiseMain2Translation);
}

void CMarivelle::InitCameraAngles()
{
    StaticControlledCamera* controlled = ControlledCamera();
    controlled->m_BottomConeAngle = GetParameter("Camera.ControlledCamera.BottomConeAngle", 45.0f) * kDegrees;
    controlled->m_TopConeAngle = GetParameter("Camera.ControlledCamera.TopConeAngle", 45.0f) * kDegrees;
    controlled->LoadParameters(&tuning);
    // Declared for the tuning view; the cameras do not use it.
    if (m_useStaticCamera)
        GetParameter("Camera.ControlledCamera.MaxAngle", 45.0f);
}

void CMarivelle::InitBoids()
{
    for (int number = 1;; ++number)
    {
        const std::string name = SchoolName(number);
        if (sceneManager->hasSceneNode(name))
            sceneManager->getSceneNode(name)->setVisible(false, true);
        if (!InitBoidArea(name))
            break;
    }
    InitBoidParameters();
    for (BoidAreaRecord& record : m_boidAreas)
        record.area->Update(0.0f);
    if (!m_boidsVisible)
    {
        for (BoidAreaRecord& record : m_boidAreas)
        {
            for (const auto& boid : record.area->GetBoids())
                boid->GetEntity()->setVisible(false);
        }
    }
}

bool CMarivelle::InitBoidArea(const std::string& name)
{
    if (!sceneManager->hasEntity(name))
        return false;
    Ogre::Entity* fishTemplate = sceneManager->getEntity(name);
    const std::string prefix = "Boids." + name;
    m_boidAreas.push_back({std::make_unique<BoidArea>(sceneManager), name});
    BoidArea& area = *m_boidAreas.back().area;
    area.position = Ogre::Vector3(GetParameter(prefix + ".AreaPosition.x", 0.0f),
                                  GetParameter(prefix + ".AreaPosition.y", 0.0f),
                                  GetParameter(prefix + ".AreaPosition.z", 100.0f));
    area.dimensions = Ogre::Vector3(GetParameter(prefix + ".AreaDimension.x", 200.0f),
                                    GetParameter(prefix + ".AreaDimension.y", 200.0f),
                                    GetParameter(prefix + ".AreaDimension.z", 100.0f));
    const int count = static_cast<int>(GetParameter(prefix + ".NumBoids_5", 10.0f));
    const Ogre::Quaternion halfTurn(Ogre::Radian(Ogre::Math::PI), Ogre::Vector3::UNIT_Z);
    for (int i = 0; i < count; ++i)
    {
        const std::string boidName = FormatString("%sBoid_%02i", name.c_str(), i + 2);
        Ogre::Entity* fish = fishTemplate->clone(boidName);
        if (!sceneManager->hasSceneNode(boidName))
        {
            Ogre::SceneNode* node = sceneManager->getRootSceneNode()->createChildSceneNode(boidName);
            node->attachObject(fish);
            node->setVisible(true, true);
        }
        Boid* boid = area.AddBoid("Boid", boidName, boidName);
        if (!boid)
            continue;
        Ogre::AnimationStateSet* states = fish->getAllAnimationStates();
        if (states && !states->getAnimationStates().empty())
        {
            Ogre::AnimationState* state = states->getAnimationStates().begin()->second;
            state->setEnabled(true);
            state->setLoop(true);
            state->setTimePosition(RandomFloat(0.0f, 1.0f) * state->getLength());
            boid->animationState = state;
        }
        const float x = RandomFloat(-1.0f, 1.0f);
        const float y = RandomFloat(-1.0f, 1.0f);
        boid->heading = Ogre::Vector3(x, y, 0.1f).normalisedCopy();
        boid->baseOrientation = halfTurn;
    }
    return true;
}

void CMarivelle::InitBoidParameters()
{
    for (BoidAreaRecord& record : m_boidAreas)
    {
        if (!record.area)
            continue;
        BoidArea& area = *record.area;
        const std::string prefix = "Boids." + record.name;
        const auto read = [&](const char* key, float defaultValue) { return GetParameter(prefix + key, defaultValue); };
        area.smoothedUpdate = read(".SetUsageSmoothedUpdate", 0.0f) > 0.0f;
        area.SetMaxUpdateDelta(read(".MaxUpdateDelta", 0.0f));
        area.SetMaxUpdates(static_cast<int>(read(".MaxUpdates", 0.0f)));
        const float centerOfMass = read(".SetToAll.CenterOfMassFactor", 0.8f);
        const float collision = read(".SetToAll.CollisionFactor", 0.7f);
        const float collisionRadius = read(".SetToAll.CollisionCheckRadius", 30.0f);
        const float areaFactor = read(".SetToAll.AreaDimensionsFactor", 1.0f);
        const float flock = read(".SetToAll.FlockDirectionFactor", 0.5f);
        const float flockRadius = read(".SetToAll.FlockDirectionCheckRadius", 50.0f);
        const float vertical = read(".SetToAll.ZAxizMovementFactor", 1.0f);
        const float obstacleDistance = read(".SetToAll.ObstacleCheckDistance", 1.0f);
        const float obstacle = read(".SetToAll.ObstacleCorrectionFactor", 30.0f);
        const float speed = read(".SetToAll.Speed", 10.0f);
        for (const auto& boid : area.GetBoids())
        {
            boid->centerOfMassFactor = centerOfMass;
            boid->separationFactor = collision;
            boid->separationRadius = collisionRadius;
            boid->areaFactor = areaFactor;
            boid->alignmentFactor = flock;
            boid->alignmentRadius = flockRadius;
            boid->verticalDamping = vertical;
            boid->obstacleCheckDistance = obstacleDistance;
            boid->obstacleFactor = obstacle;
            boid->speed = speed;
        }
        const float scaleMax = read(".SetToAll.ScaleMax", 5.0f);
        const float scaleMin = read(".SetToAll.ScaleMin", 3.0f);
        area.SetRandomScale(scaleMin, scaleMax);
        area.position = Ogre::Vector3(read(".AreaPosition.x", 0.0f), read(".AreaPosition.y", 0.0f),
                                      read(".AreaPosition.z", 0.0f));
        area.dimensions = Ogre::Vector3(read(".AreaDimension.x", 0.0f), read(".AreaDimension.y", 0.0f),
                                        read(".AreaDimension.z", 0.0f));
        const Ogre::Vector3 wobbleScale(read(".Noise.Scale.x", 0.0f), read(".Noise.Scale.y", 0.0f),
                                        read(".Noise.Scale.z", 0.0f));
        const Ogre::Vector3 wobbleFrequency(read(".Noise.Frequency.x", 0.0f), read(".Noise.Frequency.y", 0.0f),
                                            read(".Noise.Frequency.z", 0.0f));
        for (const auto& boid : area.GetBoids())
        {
            boid->wobbleStrength = wobbleScale;
            boid->wobbleFrequency = wobbleFrequency;
            boid->wobble = true;
        }
    }
}

void CMarivelle::ToggleBoidsVisible()
{
    m_boidsVisible = !m_boidsVisible;
    for (BoidAreaRecord& record : m_boidAreas)
    {
        for (const auto& boid : record.area->GetBoids())
            boid->GetEntity()->setVisible(m_boidsVisible);
    }
}

void CMarivelle::InitPlankton()
{
    m_plankton.Init(sceneManager, "Plankton01.tga", sceneManager->getSceneNode("bb_Ray01"), -1.0f);
    m_plankton.AddParametersToTuningControl("Plankton", &tuning);
    m_plankton.system.camera = camera;
    for (int i = 0; i < 20; ++i)
        m_plankton.UpdateParticles(1.0f);
}

CMarivelle::UnitLevels CMarivelle::LevelsFor(int unitCount)
{
    UnitLevels levels;
    levels.unitsPerLevel = unitCount > 9 ? 2 : 1;
    levels.levels = static_cast<int>(static_cast<float>(unitCount) / static_cast<float>(levels.unitsPerLevel) + 0.999f);
    levels.levelHeight = kLevelsHeight / static_cast<float>(levels.levels);
    return levels;
}

void CMarivelle::InitUnits()
{
    m_unitManager.SetTuningControl(&tuning);
    m_unitManager.LoadParameters(4);
    const UnitLevels levels = LevelsFor(m_unitCount);

    Ogre::Camera* projector = sceneManager->getCamera("Camera_caustic_projection01");
    projector->setProjectionType(Ogre::PT_ORTHOGRAPHIC);
    projector->setOrthoWindow(GetParameter("Caustic.ProjectionWidth", 0.0f), GetParameter("Caustic.ProjectionHeight", 0.0f));
    m_unitManager.SetCausticProjector(projector, GetParameter("Caustic.TexCoordMove.x", 0.05f),
                                      GetParameter("Caustic.TexCoordMove.y", 0.05f));
    m_unitManager.AddUnitPrototypes(sceneManager, m_unitCount - 1, "Dolphin01");
    for (const char* material : {"Dolphin 01", "Dolphin 02", "Dolphin 03"})
        m_unitManager.AddUnitMaterial(material, m_causticsOn);
    m_unitManager.CreateUnits(&tuning, sceneManager, levels.unitsPerLevel);
    m_unitManager.SetLevelHeight(levels.levelHeight);

    const char* obstacle = m_useStaticCamera ? "Camera_Cylinder02" : "Camera_Cylinder01";
    m_unitManager.AddCylinderObstacle(sceneManager, obstacle);
    sceneManager->getEntity("Camera_Cylinder01")->setVisible(false);
    sceneManager->getEntity("Camera_Cylinder02")->setVisible(false);
    if (camera)
    {
        // The obstacle travels with the camera, so the units keep clear of the viewer.
        Ogre::SceneNode* node = sceneManager->getSceneNode(obstacle);
        if (Ogre::SceneNode* parent = node->getParentSceneNode())
            parent->removeChild(node);
        if (Ogre::SceneNode* cameraParent = camera->getParentSceneNode())
            cameraParent->addChild(node);
        node->setPosition(Ogre::Vector3::ZERO);
        node->setInheritOrientation(false);
    }
    m_unitManager.LoadParameters(4);

    const int steps = static_cast<int>(GetParameter("Marivelles.Precalculate.NumSteps", 100.0f));
    const float step = GetParameter("Marivelles.Precalculate.StepSize", 0.03f);
    for (int i = 0; i < steps; ++i)
        m_unitManager.Update(step, 0.0f, nullptr);
    m_cameraControl.SelectRandomTarget(&m_unitManager);
    m_cameraControl.Update(0.001f);
}

void CMarivelle::InitAmbient()
{
    const Ogre::ColourValue ambient(GetParameter("Ambient.r", 0.0f), GetParameter("Ambient.g", 0.0f),
                                    GetParameter("Ambient.b", 0.0f), 1.0f);
    for (int number = 1; sceneManager->hasEntity(SchoolName(number)); ++number)
        SetEntityAmbient(sceneManager->getEntity(SchoolName(number)), ambient);
    SetEntityAmbient(sceneManager->getEntity("Dolphin01"), ambient);
}

void CMarivelle::LinkLightSettings()
{
    SceneLightSettings::Link(sceneManager, *this);
}

void CMarivelle::InitFog()
{
    const float linearEnd = GetParameter("Fog.LinearEnd", 0.0f);
    const float linearStart = GetParameter("Fog.LinearStart", 0.0f);
    const float density = GetParameter("Fog.Density", 0.0f);
    const float blue = GetParameter("Fog.ColorB", 0.0f);
    const float green = GetParameter("Fog.ColorG", 0.0f);
    const float red = GetParameter("Fog.ColorR", 0.0f);
    sceneManager->setFog(Ogre::FOG_EXP2, Ogre::ColourValue(red, green, blue, 1.0f), density, linearStart, linearEnd);
}

void CMarivelle::UpdateUnits(float dt, float animationTime, Ogre::Camera* unitCamera)
{
    m_unitManager.Update(dt, animationTime, unitCamera);
}

void CMarivelle::frameUpdate(bool firstWindowOfFrame, const Ogre::FrameEvent& event)
{
    if (!sceneLoaded || !firstWindowOfFrame)
        return;
    const float dt = event.timeSinceLastFrame;
    FollowCameraMode();
    m_cameraControl.Update(dt);
    if (m_boidsVisible)
    {
        for (BoidAreaRecord& record : m_boidAreas)
            record.area->Update(dt);
    }
    Ogre::Camera* viewer = ControlledCamera()->GetCamera();
    if (dt <= kUnitStep)
    {
        UpdateUnits(dt, dt, viewer);
    }
    else
    {
        // Fixed steps; the last takes the rest and alone sees the camera and
        // the whole simulated time of the frame.
        float rest = std::min(dt, kLongestFrame);
        float total = 0.0f;
        while (rest - kUnitStep >= kUnitStep)
        {
            rest -= kUnitStep;
            total += kUnitStep;
            UpdateUnits(kUnitStep, 0.0f, nullptr);
        }
        total += rest;
        UpdateUnits(rest, total, viewer);
    }
    if (m_sunRaysOn)
    {
        m_sunRays.Update(camera, dt);
        m_sunRays.UpdateShaderParams();
    }
    if (m_planktonOn)
        m_plankton.Update(dt, camera);
    m_water.Update(camera->getDerivedPosition(), dt);
    updateSoundGroups();
    ControlledCamera()->Update(event);
}
