#include "Town/Quessaly/Quessaly.h"

#include "Town/Scene/FirstPass.h"

#include <Common/Effects/Snowfall/CSnowfallParticleCollection.h>
#include <Common/Modifiers/HeadRotationModifier.h>
#include <Common/Shadows/ProjectedShadowPass.h>
#include <Common/Shadows/UnitBlobShadows.h>
#include <Common/Starry Sky/StarrySky.h>

#include <CGlobalTimer.h>
#include <MaterialCloning.h>
#include <StartsWith.h>
#include <UnitController.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreLight.h>
#include <OgreMaterial.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>

#include <algorithm>

namespace
{
constexpr const char* kFadeGroupsLine = "Groups with fade:";
constexpr const char* kMusicGroupsLine = "Groups with music:";
// The moon glow's queue, drawn behind the town.
constexpr Ogre::uint8 kMoonGlowQueue = 62;
// Snow falls this long, in these steps, before the first frame.
constexpr int kSnowPreRuns = 400;
constexpr float kSnowPreRunStep = 0.1f;
}

Quessaly::Quessaly()
{
    m_sceneFiles = {"Quessaly.SSS", "Cameras.SSS", "Vehicles.SSS", "Lights.SSS", "Imposters.SSS"};
    m_SkyboxFile = "Skybox.SSS";
    m_musicFiles = {"Snowy_Hotel.ogg", "Evening_Snow.ogg", "Sweet_Christmas.ogg"};
    m_positionalMusic = {
        {"Dummy_music_center_01", {"Jingle_Bells_mono.ogg", "Deck_The_Halls_mono.ogg"}},
        {"Dummy_music_christmastree_01", {"We_Wish_You_A_Merry_Christmas_mono.ogg", "Carol_of_the_Bells_mono.ogg"}},
    };
    perGroupNames = true;
    tuningPrefix = "Garlands";
    sceneFile = "Garlands.SSS";
    placementFile = "Garlands.bin";
    Snowfall::enabled = true;
    useColourTextures = true;
    colourTextureCount = 3;
    m_DefaultLightMask = kUnitLightMask;
    m_GroupLightMasks = {
        {"train_tunnel", kTunnelLightMask},
        {"road", kVehicleLightMask},
        {"tunnel", kVehicleLightMask},
        {"road_red", kVehicleLightMask},
        {"window", kUnitLightMask},
        {"Unit_walk_helipad_01", kUnitLightMask},
        {"Unit_walk_park_01", kUnitLightMask},
        {"icerink", kIceLightMask | kUnitLightMask},
        {"sidewalk", kVehicleLightMask | kUnitLightMask},
        {"center", kVehicleLightMask | kUnitLightMask},
    };
    for (int station = 1; station <= 6; ++station)
        m_GroupLightMasks["Unit_walk_station_0" + std::to_string(station)] = kUnitLightMask;
}

Quessaly::~Quessaly()
{
    // The rink outlives this part of the scene: it must not tell a listener that is gone.
    if (sceneManager && sceneManager->hasEntity("IceRink_01"))
        sceneManager->getEntity("IceRink_01")->setListener(nullptr);
    m_iceLights.clear();
    m_pelvisNodes.clear();
    m_unitShadows.reset();
    m_projectedPasses.clear();
    m_shadowPass.reset();
    m_starrySky.reset();
    m_skaterController.reset();
}

bool Quessaly::LoadScene()
{
    CloneMaterial("QYSnowSparkles", "Diffuse-Lightmap-Bump-EnvironmentAlpha", "");
    CloneMaterial("QYSnowfallParticle", "SnowfallParticle", "");
    return TownBase::LoadScene();
}

bool Quessaly::InitScene()
{
    InitLightParameters(sceneManager, this);
    if (!TownBase::InitScene())
        return false;
    CloneMaterial("ColoredParticleLights", "ParticleLights", "");
    CloneMaterial("ColoredParticleLightsNoise", "ParticleLightsNoise", "");
    InitSnowfall(sceneManager, &tuning, GetCurrentCamera());
    if (particleSystem.collection)
    {
        for (int i = 0; i < kSnowPreRuns; ++i)
            particleSystem.collection->Update(kSnowPreRunStep);
    }
    InitSnowSparkles(this);
    InitParticleLights(sceneManager, &tuning);
    InitSkaters();
    InitProjectionShadows();
    InitRails();
    InitIce();
    InitYachts();
    InitFiretruck();
    m_frameLinks.Attach(tuning);
    return true;
}

void Quessaly::InitFiretruck()
{
    if (!sceneManager->hasEntity("Firetruck_01"))
        return;
    Ogre::Entity* truck = sceneManager->getEntity("Firetruck_01");
    for (unsigned int i = 0; i < truck->getNumSubEntities(); ++i)
    {
        const Ogre::MaterialPtr& material = truck->getSubEntity(i)->getMaterial();
        if (!material)
            continue;
        material->setSceneBlending(Ogre::SBF_ONE, Ogre::SBF_ZERO);
        if (Ogre::Pass* pass = Town3D::FirstPass(material))
            pass->setAlphaRejectValue(0);
    }
}

void Quessaly::UpdateScene(const Ogre::FrameEvent& event)
{
    m_frameLinks.RunPending();
    TownBase::UpdateScene(event);
    UpdateSnowfall(GetCurrentCamera(), CGlobalTimer::getSingletonPtr() ? CGlobalTimer::getSingleton().delta : 0.0f);
    // A frame after the windows changed draws no off-screen passes.
    if (m_projectionShadowsEnabled && !windowsChanged)
        UpdateProjectionShadows();
}

void Quessaly::UpdateUnits()
{
    if (!m_unitsEnabled)
        return;
    if (m_mainUnitController)
        m_mainUnitController->Update();
    for (const std::unique_ptr<UnitController>& controller : m_additionalUnitControllers)
        controller->Update();
    if (m_skaterController)
        m_skaterController->Update();
    for (const ModifierBinding& binding : m_modifierBindings)
    {
        HeadRotationModifier::TrackedCamera = GetCurrentCamera();
        binding.modifier->Modify(binding.node);
        if (binding.follower)
            binding.follower->setOrientation(binding.node->getOrientation());
    }
}

bool Quessaly::ParseCameraGroupLine(const std::string& line, const std::vector<int>& numbers)
{
    if (StartsWith(line, kFadeGroupsLine))
        return true;
    if (!StartsWith(line, kMusicGroupsLine))
        return false;
    m_musicCameraGroups.insert(numbers.begin(), numbers.end());
    return true;
}

bool Quessaly::SetCurrentCamera(Ogre::Camera* camera)
{
    if (!TownBase::SetCurrentCamera(camera))
        return false;
    if (m_skaterController)
        m_skaterController->OnCameraChanged();
    return true;
}

void Quessaly::InitCarObject(Ogre::Entity* entity)
{
    TownBase::InitCarObject(entity);
    entity->setLightMask(kVehicleLightMask);
}

void Quessaly::OnGroupedLight(Ogre::Light* light, const std::string& group)
{
    if (group == "Unit_walk_helipad_01")
        light->setLightMask(light->getLightMask() | kVehicleLightMask);
    else if (group == "icerink")
        m_iceLights.push_back(light);
}

void Quessaly::OnSunLight(Ogre::Light* light)
{
    m_sunLight = light;
}

void Quessaly::renderQueueStarted(Ogre::uint8 queueGroupId, const Ogre::String& invocation, bool& skip)
{
    TownBase::renderQueueStarted(queueGroupId, invocation, skip);
    if (queueGroupId == kMoonGlowQueue && IsDisplayViewport())
        BeginFarDepthQueue();
}

void Quessaly::renderQueueEnded(Ogre::uint8 queueGroupId, const Ogre::String& invocation, bool& repeat)
{
    TownBase::renderQueueEnded(queueGroupId, invocation, repeat);
    if (queueGroupId == kMoonGlowQueue && IsDisplayViewport())
        EndFarDepthQueue();
}

const Ogre::LightList* Quessaly::objectQueryLights(const Ogre::MovableObject*)
{
    const Ogre::Vector3 eye = m_CurrentCamera ? m_CurrentCamera->getDerivedPosition() : Ogre::Vector3::ZERO;
    // Farthest first: the rink's program adds the nearest lights last.
    std::sort(m_iceLights.begin(), m_iceLights.end(), [&eye](const Ogre::Light* a, const Ogre::Light* b) {
        return eye.squaredDistance(a->getDerivedPosition()) > eye.squaredDistance(b->getDerivedPosition());
    });
    return &m_iceLights;
}
