#include "Town/Scene/TownBase.h"

#include "Town/Camera/TownCameraControl.h"
#include "Town/Doors/AutomaticDoors.h"
#include "Town/Scene/FirstPass.h"
#include "Town/Sound/TownSoundSystem.h"

#include <Common/Camera/CCameraControl.h>
#include <Common/Effects/Shared/EffectTexture.h>
#include <Common/Modifiers/HeadRotationModifier.h>

#include <CGlobalTimer.h>
#include <CSceneLoader.h>
#include <MaterialCloning.h>
#include <PerlinNoise.h>
#include <ProgramDefines.h>
#include <UnitController.h>
#include <util.h>

#include <OgreCamera.h>
#include <OgreLogManager.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneNode.h>
#include <OgreTechnique.h>

#include <regex>

namespace Town3D
{
namespace
{
constexpr const char* kFadeGroupsLine = "Groups with fade:";

// The lightmap materials draw with alpha testing and replace what lies behind.
void PrepareLightmapMaterial(const std::string& name)
{
    if (!FirstPass(MaterialNamed(name)))
    {
        Ogre::LogManager::getSingleton().logMessage("Town: material " + name + " not found, left as it is.");
        return;
    }
    AddProgramDefinesToMaterials(name, "ENABLE_ALPHA_TEST=1", "", "");
    FirstPass(MaterialNamed(name))->setSceneBlending(Ogre::SBT_REPLACE);
}
}

TownBase::TownBase()
{
    if (const CGlobalTimer* timer = CGlobalTimer::getSingletonPtr())
    {
        m_lastTimerTotal = timer->total;
        m_timerSynced = true;
    }
    m_UseFogController = true;
    m_CustomFogMode = Ogre::FOG_EXP;
    m_SkyboxRenderQueue = 40;
    m_SkyboxFile.clear();
}

TownBase::~TownBase()
{
    // The head modifiers must not look at a camera of this scene any more.
    HeadRotationModifier::TrackedCamera = nullptr;
}

bool TownBase::LoadScene()
{
    for (const char* name : {"Diffuse-Diffuse2-Lightmap", "DiffuseAlpha-Diffuse2-Lightmap"})
        PrepareLightmapMaterial(name);
    CloneMaterial("QYDiffuse2LightZMask", "Diffuse-Diffuse2-Lightmap", "");
    CloneMaterial("QYDiffuse2LightZMask", "DiffuseAlpha-Diffuse2-Lightmap", "");
    CloneMaterial("QYDiffuse2LightAlphaMask", "Diffuse-Diffuse2-Alpha-Lightmap", "");
    CSceneLoader loader;
    for (const std::string& file : m_sceneFiles)
        loader.Load(file.c_str(), sceneManager);
    return true;
}

bool TownBase::InitScene()
{
    m_waterEnvironment = LoadEffectTexture("EnvironmentWater.dds", "Town");
    m_waterfallEnvironment = LoadEffectTexture("EnvironmentWaterfall.dds", "Town");
    m_glassEnvironment = LoadEffectTexture("EnvironmentGlass.dds", "Town");
    m_specular = LoadEffectTexture("Specular.dds", "Town");
    InitSky();
    InitWater();
    InitWaterfall();
    InitWaterParticles();
    InitUnits();
    InitCars();
    InitHalos();
    InitAutomaticDoors();
    InitGlass();
    InitClockHands();
    m_impostorGroups.Init(sceneManager, ".*Imposter.*Atlas");
    InitRotationObjects();
    return true;
}

float TownBase::TimerDelta() const
{
    const CGlobalTimer* timer = CGlobalTimer::getSingletonPtr();
    return timer ? timer->delta : 0.0f;
}

void TownBase::PreUpdateScene(const Ogre::FrameEvent&)
{
    m_waterfall.Update(GetCurrentCamera());
    m_water.Update();
}

void TownBase::UpdateScene(const Ogre::FrameEvent&)
{
    Ogre::Camera* current = GetCurrentCamera();
    m_waterfall.Update(current);
    m_water.Update();
    m_waterParticleLines.Clear();
    m_waterParticles.Update(current, TimerDelta(), m_waterParticleLines);
    UpdateUnits();
    m_carSystem.Update(TimerDelta(), 0.01f, soundsEnabled);
    for (const std::unique_ptr<AutomaticDoors>& door : m_doors)
        door->Update();
    UpdateClockHands();
    UpdateRotationObjects();
    m_haloAngleController.Update();
}

void TownBase::UpdateClockHands()
{
    const float hourAngle = static_cast<float>(localTime.tm_hour) * 0.52359879f +
                            static_cast<float>(localTime.tm_min) * 0.00872664712f;
    const float minuteAngle = static_cast<float>(localTime.tm_min) * 0.104719758f +
                              static_cast<float>(localTime.tm_sec) * 0.00174532935f;
    const auto turn = [](const std::vector<Ogre::SceneNode*>& hands, float angle) {
        for (Ogre::SceneNode* hand : hands)
        {
            hand->resetToInitialState();
            hand->rotate(Ogre::Vector3::UNIT_X, Ogre::Radian(angle), Ogre::Node::TS_LOCAL);
        }
    };
    turn(m_hourHands, hourAngle);
    turn(m_minuteHands, minuteAngle);
}

void TownBase::UpdateRotationObjects()
{
    const CGlobalTimer* timer = CGlobalTimer::getSingletonPtr();
    const float frameTime = TimerDelta();
    for (RotationObject& rotor : m_rotationObjects)
    {
        if (!m_timerSynced && timer)
        {
            m_lastTimerTotal = timer->total;
            m_timerSynced = true;
        }
        const double total = timer ? timer->total : m_lastTimerTotal;
        m_sceneTime += total - m_lastTimerTotal;
        m_lastTimerTotal = total;
        const double t = m_sceneTime * rotor.speedChangeFrequency;
        const float noise = static_cast<float>(PerlinNoise(t, t, t));
        const float angle = (noise * rotor.maxSpeedChange + rotor.speed) * frameTime;
        rotor.node->rotate(Ogre::Vector3::UNIT_Z, Ogre::Radian(angle), Ogre::Node::TS_LOCAL);
    }
}

bool TownBase::ParseCameraGroupLine(const std::string& line, const std::vector<int>&)
{
    return line.compare(0, std::char_traits<char>::length(kFadeGroupsLine), kFadeGroupsLine) == 0;
}

void TownBase::InitCameras()
{
    m_CameraControl = std::make_unique<TownCameraControl>();
    LMBaseApplication::InitCameras();
}

bool TownBase::SetCurrentCamera(Ogre::Camera* newCamera)
{
    if (!LMBaseApplication::SetCurrentCamera(newCamera))
        return false;
    if (m_mainUnitController)
        m_mainUnitController->OnCameraChanged();
    for (const std::unique_ptr<UnitController>& controller : m_additionalUnitControllers)
        controller->OnCameraChanged();
    HeadRotationModifier::TrackedCamera = newCamera;
    m_carSystem.SetCamera(newCamera, true);
    m_water.camera = newCamera;
    return true;
}

bool TownBase::CameraNameMatches(const std::string& pattern) const
{
    if (!m_CurrentCamera)
        return false;
    try
    {
        return std::regex_match(m_CurrentCamera->getName(), MakeTextRegex(pattern));
    }
    catch (const std::regex_error&)
    {
        return false;
    }
}
}
