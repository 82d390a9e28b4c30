#include "Nightharrow/Nightharrow/Nightharrow.h"

#include "Nightharrow/Interactions/RotatePumpkinAction.h"
#include "Nightharrow/Interactions/RotateScarecrowAction.h"
#include "Nightharrow/Interactions/SkeletonAnimationAction.h"
#include "Nightharrow/Props/PumpkinMaterials.h"

#include <Common/Camera/CCameraControl.h>

#include <Common/Effects/FlipbookFlames.h>
#include <Common/Effects/Steam/CauldronSteam.h>
#include <Common/Effects/WaterSetup.h>
#include <Common/Effects/WaterfallSetup.h>

#include <CGlobalTimer.h>
#include <CSceneLoader.h>
#include <SceneGraphUtil.h>

#include <functional>
#include <utility>

#include <OgreLogManager.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreTextureManager.h>

Nightharrow::Nightharrow()
    : m_Boat(nodeModifiers)
    , m_NoiseObjects(nodeModifiers)
    , m_Liquid(nodeModifiers)
    , m_Lanterns(nodeModifiers)
{
    m_SkyboxFile = "Skybox.SSS";
    m_UseFogController = true;
    // The scene links its lights by their groups itself.
    m_LinkLightSettings = false;
    m_CustomFogMode = Ogre::FOG_EXP2;
}

Nightharrow::~Nightharrow() = default;

bool Nightharrow::LoadScene()
{
    CSceneLoader loader;
    loader.Load("Nightharrow.SSS", sceneManager);
    loader.Load("Cameras.SSS", sceneManager);
    return true;
}

bool Nightharrow::InitScene()
{
    // The lights are linked before the water and the waterfall take the
    // starlight as their highlight.
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"InitStarrySky", [this] { InitStarrySky(); }},
        {"InitBoat", [this] { InitBoat(); }},
        {"InitFlames", [this] { InitFlames(); }},
        {"InitWaterParticles", [this] { InitWaterParticles(); }},
        {"InitEnvSpecObjects", [this] { InitEnvSpecObjects(); }},
        {"InitRotationObjects", [this] { InitRotationObjects(); }},
        {"AddNoiseObject", [this] { AddNoiseObject("Sarai_fan03"); }},
        {"InitUnits", [this] { InitUnits(); }},
        {"InitSkeletonAnimations", [this] { InitSkeletonAnimations(); }},
        {"InitUnitAnimations", [this] { InitUnitAnimations(); }},
        {"InitPumpkinMaterials", [this] { InitPumpkinMaterials(); }},
        {"InitLightParameters", [this] { InitLightParameters(); }},
        {"InitWater", [this] { InitWater(); }},
        {"InitWaterfall", [this] { InitWaterfall(); }},
        {"InitFireflies", [this] { InitFireflies(); }},
        {"InitLiquid", [this] { InitLiquid(); }},
        {"InitSteam", [this] { InitSteam(); }},
        {"InitSounds", [this] { InitSounds(); }},
        {"InitCameraInteractions", [this] { InitCameraInteractions(); }},
        {"InitLanternNoise", [this] { InitLanternNoise(); }},
        {"HideUnderwaterNodes", [this] { HideUnderwaterNodes(); }},
    };
    for (const auto& [name, step] : steps)
    {
        m_SetUpSteps.emplace_back(name);
        step();
    }
    return true;
}

void Nightharrow::InitStarrySky()
{
    m_Sky.Init(sceneManager, &tuning, m_SkyboxRenderQueue);
}

void Nightharrow::InitBoat()
{
    m_Boat.Create(sceneManager, &tuning);
}

void Nightharrow::InitFlames()
{
    m_Halos.SetTuningControl(&tuning);
    const FlipbookFlames flames(sceneManager, m_Halos, FlipbookFlames::NightGarden());
    m_Halos.Link(&tuning, flames.Halos());
}

void Nightharrow::InitWaterParticles()
{
    WaterParticleSystems::Setup setup;
    setup.tuningPrefix = "WaterParticles%02i";
    setup.stretchParticles = true;
    m_WaterParticles.Create(sceneManager, &tuning, setup);
}

void Nightharrow::InitEnvSpecObjects()
{
    EnvSpecGroups::Settings settings;
    settings.prefixes = {"Lamp", "Glass"};
    settings.noDepthWrite = true;
    m_EnvSpecGroups.Init(&tuning, sceneManager, settings);
}

void Nightharrow::InitRotationObjects()
{
    m_Rotors.Create(sceneManager, &tuning);
}

void Nightharrow::AddNoiseObject(const std::string& nodeName)
{
    m_NoiseObjects.Add(sceneManager, &tuning, nodeName);
}

void Nightharrow::InitUnits()
{
    m_Figures.InitUnits(sceneManager, &tuning);
}

void Nightharrow::InitSkeletonAnimations()
{
    m_Figures.InitSkeletonAnimations(sceneManager, &tuning);
}

void Nightharrow::InitUnitAnimations()
{
    m_Figures.InitUnitAnimations(sceneManager);
}

void Nightharrow::InitPumpkinMaterials()
{
    Nightharrow3D::DressPumpkins(sceneManager);
}

void Nightharrow::InitLightParameters()
{
    m_Lights.Init(sceneManager, &tuning);
}

void Nightharrow::InitWater()
{
    WaterSetup setup = WaterSetup::Nightharrow();
    setup.light = m_Lights.GetStarlightSun();
    setup.skyObjects = m_Sky.GetSkyObjects();
    setup.Apply(m_Water, sceneManager, GetCurrentCamera(), &tuning);
}

void Nightharrow::InitWaterfall()
{
    WaterfallSetup setup;
    setup.templateCopies = {{"WaterfallFoamMurkwell", "WaterfallFoam"},
                            {"WaterfallFoamMurkwellNoDepth", "WaterfallFoamNoDepth"}};
    setup.light = m_Lights.GetStarlightSun();
    setup.surfaces = {{"Water_middle01", "Water_middle."}, {"Waterfall_01", "Waterfall."}};
    setup.foams = {{"Water_middle_foam01", "Water_middle.", true},
                   {"Water_middle_foam02", "Water_middle.", false},
                   {"Waterfall_foam01", "Waterfall.", false}};
    setup.underwaterFile = "Underwater.txt";
    setup.hiddenPattern = "Underwater_middle.*";
    setup.Apply(m_Waterfall, sceneManager, &tuning);
}

void Nightharrow::InitFireflies()
{
    m_Fireflies.Create(sceneManager, &tuning);
}

void Nightharrow::InitLiquid()
{
    m_Liquid.Create(sceneManager, &tuning);
}

void Nightharrow::InitSteam()
{
    Wraithmoor3D::SetUpCauldronSteam(m_Steam, m_SteamTexture, sceneManager, &tuning, 5.0f);
}

void Nightharrow::InitSounds()
{
    m_Sounds.Load(*this);
}

void Nightharrow::setSoundsVolume(float volume)
{
    LMBaseApplication::setSoundsVolume(volume);
    m_Sounds.SetVolume(volume);
}

void Nightharrow::InitCameraInteractions()
{
    using namespace Nightharrow3D;
    using Group = GardenSounds::Group;
    const auto entry = [](const Group& sounds, const char* key) { return TInteractionSound{sounds, key}; };
    TInteractionSoundMap pumpkins;
    pumpkins["Pumpkin_noise_dummy_03"] = entry(m_Sounds.m_pumpkinFrightSounds, "Sounds.PumpkinFright.Delay");
    pumpkins["Pumpkin_noise_dummy_06"] = entry(m_Sounds.m_pumpkinFrightSounds, "Sounds.PumpkinFright.Delay");
    pumpkins["Pumpkin_noise_dummy_04"] = entry(m_Sounds.m_pumpkinGrowlSounds, "Sounds.PumpkinGrowl.Delay");
    pumpkins["Pumpkin_noise_dummy_08"] = entry(m_Sounds.m_pumpkinGrowlSounds, "Sounds.PumpkinGrowl.Delay");
    pumpkins["Pumpkin_noise_dummy_09"] = entry(m_Sounds.m_pumpkinFunnySounds, "Sounds.PumpkinFunny.Delay");
    pumpkins["Pumpkin_noise_dummy_02"] = entry(m_Sounds.m_pumpkinFunnySounds, "Sounds.PumpkinFunny.Delay");
    pumpkins["Pumpkin_noise_dummy_07"] = entry(m_Sounds.m_pumpkinEvilLaughSounds, "Sounds.PumpkinEvilLaugh.Delay");
    pumpkins["Pumpkin_noise_dummy_05"] = entry(m_Sounds.m_pumpkinEvilSounds, "Sounds.PumpkinEvil.Delay");
    pumpkins["Pumpkin_noise_dummy_01"] = entry(m_Sounds.m_pumpkinEvilSounds, "Sounds.PumpkinEvil.Delay");
    m_InteractionSetup.RegisterActionType(
        "RotatePumpkin", [pumpkins](const nlohmann::json& object, Ogre::SceneManager* manager) {
            return std::make_unique<RotatePumpkinAction>(object, manager, pumpkins);
        });
    m_InteractionSetup.RegisterActionType("SkeletonAnimation",
                                          [](const nlohmann::json& object, Ogre::SceneManager* manager) {
                                              return std::make_unique<SkeletonAnimationAction>(object, manager);
                                          });
    const TInteractionSoundMap scarecrow = {
        {"Scarecrow_noise_dummy_01", entry(m_Sounds.m_scarecrowSounds, "Sounds.Scarecrow.Delay")}};
    m_InteractionSetup.RegisterActionType(
        "RotateScarecrow", [scarecrow](const nlohmann::json& object, Ogre::SceneManager* manager) {
            return std::make_unique<RotateScarecrowAction>(object, manager, scarecrow);
        });
    // An interaction that asks for the next camera leaves the current one
    // just its closing fade.
    m_InteractionSetup.ChangeCamera([this] {
        if (CCameraControl* cameras = GetCameraControl())
            cameras->SetCameraTime(cameras->GetCurrentCycleTime() - cameras->GetFadeTime());
    });
    for (const char* file : {"actions.json", "pumpkins.json", "wolfs.json", "lighthouse.json"})
        m_InteractionController.LoadFile(file, sceneManager);
    m_InteractionController.AddToTuning(&tuning, "CameraInteractions");
}

void Nightharrow::InitLanternNoise()
{
    m_Lanterns.Create(sceneManager, &tuning);
}

void Nightharrow::HideUnderwaterNodes()
{
    for (Ogre::SceneNode* node : FindSceneNodes(".*underwater.*", nullptr, sceneManager))
        node->setVisible(false, true);
}

float Nightharrow::FrameTime() const
{
    const CGlobalTimer* clock = CGlobalTimer::getSingletonPtr();
    return clock ? clock->delta : 0.0f;
}

void Nightharrow::PreUpdateScene(const Ogre::FrameEvent&)
{
    m_Waterfall.Update(GetCurrentCamera());
    m_Water.Update();
}

void Nightharrow::UpdateScene(const Ogre::FrameEvent&)
{
    Ogre::Camera* current = GetCurrentCamera();
    m_InteractionController.Update();
    // Without it the stars would stand at the scene's origin and the sky
    // clock's speed-up would never be read.
    m_Sky.Update(FrameTime(), current);
    m_Waterfall.Update(current);
    m_Water.Update();
    m_WaterParticleLines.Clear();
    m_WaterParticles.Update(current, FrameTime(), m_WaterParticleLines);
    m_Rotors.Update();
    m_Figures.Update(current);
    m_Fireflies.Update(current);
    m_Steam.renderer.camera = current;
    m_Steam.Update(m_Steam.timeFactor * FrameTime());
    m_Steam.renderer.UpdateShaderParameters();
    GetBillboards().Update();
}

bool Nightharrow::SetCurrentCamera(Ogre::Camera* newCamera)
{
    if (!LMBaseApplication::SetCurrentCamera(newCamera))
        return false;
    if (const UnitController* units = m_Figures.GetUnitController())
        units->OnCameraChanged();
    if (sceneManager->hasSceneNode("Spider_BlackWidow_02_armature"))
        sceneManager->getSceneNode("Spider_BlackWidow_02_armature")->setVisible(false, true);
    m_Water.camera = newCamera;
    m_InteractionController.SetCamera(newCamera);
    return true;
}
