#pragma once

#include "Nightharrow/Figures/GardenFigures.h"
#include "Nightharrow/Fireflies/FireflySwarms.h"
#include "Nightharrow/Lights/NightLights.h"
#include "Nightharrow/Props/HaloFadeout.h"
#include "Nightharrow/Props/SwingingLanterns.h"
#include "Nightharrow/Sky/NightSky.h"
#include "Nightharrow/Sounds/GardenSounds.h"

#include <Common/CameraInteraction/CameraInteractionController.h>
#include <Common/CameraInteraction/ScopedInteractionSetup.h>
#include <Common/Effects/CauldronLiquid.h>
#include <Common/Effects/Steam/CSteamParticleSystem.h>
#include <Common/Effects/WaterParticles/WaterParticleSystems.h>
#include <Common/Effects/Waterfall.h>
#include <Common/Effects/WatermillWater.h>
#include <Common/LMBaseApplication.h>
#include <Common/Materials/EnvSpecGroups.h>
#include <Common/Modifiers/BoatRocking.h>
#include <Common/Modifiers/NoiseObjects.h>
#include <Common/Modifiers/RotorSet.h>

#include <DebugLines.h>

#include <OgreTexture.h>

#include <string>
#include <vector>

// The haunted garden at night: a river with a waterfall and a rocking boat
// under a starry sky with the moon mirrored in the water, lanterns, flames
// and halos, rotors and a fan, fireflies, a witches' cauldron that billows
// and steams, witches, imps and spiders walking by their scripts, skeletons,
// pumpkins and a scarecrow that turn toward the camera, and the sounds of it
// all. It owns its parts (sky, lights, water, waterfall, splashes, props,
// figures, fireflies, steam, sounds and the camera interactions) and builds
// them in InitScene on the host's load thread; the frame hooks and camera
// changes run on its render thread under the frame mutex.
class Nightharrow : public LMBaseApplication
{
public:
    Nightharrow();
    ~Nightharrow() override;

    bool LoadScene() override;
    bool InitScene() override;
    // The first window of a frame: interactions, stars, water, splashes,
    // rotors, fireflies and steam.
    void UpdateScene(const Ogre::FrameEvent& event) override;
    // Every further window: the water and the waterfall for its camera.
    void PreUpdateScene(const Ogre::FrameEvent& event) override;
    // A new camera also reaches the water and the interactions; the spider
    // under "Spider_BlackWidow_02_armature" hides again at every change.
    bool SetCurrentCamera(Ogre::Camera* camera) override;
    // Loads the garden's sounds the first time; the framework's later call finds them made.
    void InitSounds() override;
    // The ambient sounds and every sound of the twelve groups.
    void setSoundsVolume(float volume) override;

    // The set-up steps InitScene ran, in order.
    const std::vector<std::string>& GetSetUpSteps() const { return m_SetUpSteps; }

    Ogre::Light* GetStarlightSun() const { return m_Lights.GetStarlightSun(); }
    const Nightharrow3D::NightSky& GetSky() const { return m_Sky; }
    const WatermillWater& GetWater() const { return m_Water; }
    const Waterfall& GetWaterfall() const { return m_Waterfall; }
    const WaterParticleSystems& GetWaterParticles() const { return m_WaterParticles; }
    const EnvSpecGroups& GetEnvSpecGroups() const { return m_EnvSpecGroups; }
    const BoatRocking& GetBoat() const { return m_Boat; }
    const RotorSet& GetRotors() const { return m_Rotors; }
    const NoiseObjects& GetNoiseObjects() const { return m_NoiseObjects; }
    const Nightharrow3D::SwingingLanterns& GetLanterns() const { return m_Lanterns; }
    const CauldronLiquid& GetLiquid() const { return m_Liquid; }
    const Nightharrow3D::FireflySwarms& GetFireflies() const { return m_Fireflies; }
    const Nightharrow3D::HaloFadeout& GetHalos() const { return m_Halos; }
    const Wraithmoor3D::CSteamParticleSystem& GetSteam() const { return m_Steam; }
    const CameraInteractionController& GetInteractions() const { return m_InteractionController; }
    const Nightharrow3D::GardenSounds& GetSounds() const { return m_Sounds; }
    const Nightharrow3D::GardenFigures& GetFigures() const { return m_Figures; }

protected:
    void InitStarrySky();
    void InitBoat();
    void InitFlames();
    void InitWaterParticles();
    void InitEnvSpecObjects();
    void InitRotationObjects();
    void AddNoiseObject(const std::string& nodeName);
    void InitUnits();
    void InitSkeletonAnimations();
    void InitUnitAnimations();
    void InitPumpkinMaterials();
    void InitLightParameters();
    void InitWater();
    void InitWaterfall();
    void InitFireflies();
    void InitLiquid();
    void InitSteam();
    // The pumpkins', scarecrow's and skeletons' actions, the camera-change
    // hook and the four interaction files; needs the sounds.
    void InitCameraInteractions();
    void InitLanternNoise();
    // Hides every ".*underwater.*" node with its children.
    void HideUnderwaterNodes();

private:
    float FrameTime() const;

    std::vector<std::string> m_SetUpSteps;
    Nightharrow3D::NightLights m_Lights;
    Nightharrow3D::NightSky m_Sky;
    Waterfall m_Waterfall;
    WatermillWater m_Water;
    WaterParticleSystems m_WaterParticles;
    DebugLines m_WaterParticleLines;
    BoatRocking m_Boat;
    EnvSpecGroups m_EnvSpecGroups;
    RotorSet m_Rotors;
    NoiseObjects m_NoiseObjects;
    Nightharrow3D::FireflySwarms m_Fireflies;
    Nightharrow3D::HaloFadeout m_Halos;
    CauldronLiquid m_Liquid;
    Nightharrow3D::GardenFigures m_Figures;
    Wraithmoor3D::CSteamParticleSystem m_Steam;
    Ogre::TexturePtr m_SteamTexture;
    Nightharrow3D::GardenSounds m_Sounds;
    // Puts the process-wide action types and hooks back when the garden goes,
    // after its interactions.
    CameraInteractionSystem::ScopedInteractionSetup m_InteractionSetup;
    CameraInteractionController m_InteractionController;
    Nightharrow3D::SwingingLanterns m_Lanterns;
};
