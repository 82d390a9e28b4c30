#pragma once

#include "Drifthollow/Cameras/DrifthollowCameraControl.h"
#include "Drifthollow/Fireworks/CFireWork.h"
#include "Drifthollow/Garlands/GarlandSystem.h"

#include "Common/Clock/ClockHands.h"
#include "Common/Particles/CParticleSystem.h"
#include "Common/Particles/TWindowParticle.h"
#include "Common/Shadows/ProjectedShadowPass.h"
#include "Common/Shadows/ProjectedShadowReceivers.h"
#include "Common/SnowScenes/SnowSceneApplication.h"

#include <CRandomSoundGroup.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class BoidArea;
class LuaEventManager;

namespace Drifthollow3D
{
class ReflectiveMaterials;
class VillageUnits;
// The snow around the viewer: flakes wrapped into a cube that moves with the camera.
using SnowParticleSystem = CParticleSystem<TWindowParticle>;
}

// A village square on a winter night: people walking and skaters on the
// rink, which mirrors the houses; garlands whose lamps blink, run and
// twinkle in turn; a lit fir, a clock tower on local time, chimney smoke,
// birds, glowing windows and lamps with halos, shiny metal and glass, snow
// falling around the viewer, fireworks over the roofs while a firework camera
// shows, and the village's sounds. The
// cameras carry their group and showing time in their names. Options
// "EnableBoids", "EnableShadows", "EnableGlow" (needs the offscreen
// renderer), "EnableSmoke", "EnableIce" and "EnableFireworks" are on unless
// exactly "False"; "HardwareGroup" "2" gives hardware level 1, "0" level 2,
// anything else level 4. Set-up on the load thread; the frame hooks and the
// render-target callbacks on the render thread.
class Drifthollow : public SnowSceneApplication
{
public:
    explicit Drifthollow(bool createOffscreenRenderer = true);
    ~Drifthollow() override;

    bool canPauseWhenStopped() override;
    bool LoadScene() override;
    bool InitScene() override;
    void UpdateScene(const Ogre::FrameEvent& event) override;
    void InitCameras() override;
    // Also starts the scripts' handlers of a camera change.
    bool SetCurrentCamera(Ogre::Camera* camera) override;
    // The camera step, then tells the firework whether a firework camera shows.
    void beginFrame() override;
    void InitSounds() override;
    // Skis, dogs, birds.
    std::vector<CRandomSoundGroup*> getSoundGroups() override;
    // The base's sounds and groups, then the eight lists.
    void setSoundsVolume(float volume) override;

    // The eight lists of sounds that triggers and the firework play.
    enum class SoundList
    {
        Launch,
        Explosion1,
        Explosion2,
        Explosion3,
        DoorOpening,
        DoorClosing,
        Knocking,
        Keys,
        Count
    };

    int GetHardwareLevel() const { return m_HardwareLevel; }
    bool AreBoidsEnabled() const { return m_BoidsEnabled; }
    bool AreShadowsEnabled() const { return m_ShadowsEnabled; }
    bool IsGlowEnabled() const;
    bool IsSmokeEnabled() const { return m_SmokeEnabled; }
    bool IsIceEnabled() const { return m_IceEnabled; }
    bool AreFireworksEnabled() const { return m_FireworksEnabled; }

    Drifthollow3D::DrifthollowCameraControl& GetCameras() const { return *m_Cameras; }
    // Null until the scene is made.
    Drifthollow3D::GarlandSystem* GetGarlands() const { return m_Garlands.get(); }
    const Drifthollow3D::ReflectiveMaterials* GetReflectiveMaterials() const { return m_Reflective.get(); }
    const Drifthollow3D::VillageUnits* GetUnits() const { return m_Units.get(); }
    const BoidArea* GetBoids() const { return m_Boids.get(); }
    const ClockHands& GetClockHands() const { return m_ClockHands; }
    CFireWork& GetFireWork() { return m_FireWork; }
    Drifthollow3D::SnowParticleSystem& GetSnow() { return m_Snow; }
    const CRandomSelector<OgreBASS::CSound*>& GetSoundList(SoundList list) const
    {
        return m_SoundLists[static_cast<size_t>(list)];
    }
    // The birds' collision radius this frame.
    float CurrentBirdRadius() const;

private:
    bool OptionOn(const std::string& name) const;
    void ReadOptions();
    void HideLandscape();
    void InitHalos();
    void InitUnits();
    void InitBoids();
    void UpdateBoids();
    void InitProjectionShadows();
    void RenderProjectionShadows();
    void InitFlag();
    void InitEvents();
    void UpdateEvents();
    void InitGlow();
    void InitIce();
    bool InitSnow();
    // One step of the snow around the scene camera; draw: write the flakes into the mesh (made on first use).
    void UpdateSnow(float dt, bool draw);
    void InitFireworks();
    // Loads a sound placed later (at the origin until then); null when it fails, logged.
    OgreBASS::CSound* LoadPlacedSound(const std::string& name, const std::string& file, const std::string& rangeKey);
    // count sounds of the file (names made unique) into the list.
    void LoadSoundList(SoundList list, int count, const std::string& name, const std::string& file,
                       const std::string& rangeKey);
    void InitPeopleSounds();
    void InitSkiSounds();
    void InitFireworkSounds();
    void InitDogSounds();
    void InitBirdSounds();
    // Every object matching the pattern plays from the list when its animation passes the frame.
    void AddSoundTrigger(const char* pattern, float frame, SoundList list);
    // The node's world position, or null with a log when the scene lacks it.
    Ogre::SceneNode* FindSoundNode(const std::string& name) const;

    int m_HardwareLevel = 4;
    // Owned by the application base as its camera control.
    Drifthollow3D::DrifthollowCameraControl* m_Cameras;
    bool m_BoidsEnabled = true;
    std::unique_ptr<BoidArea> m_Boids;
    bool m_GlowEnabled = false;
    std::unique_ptr<Drifthollow3D::ReflectiveMaterials> m_Reflective;
    bool m_IceEnabled = true;
    bool m_ShadowsEnabled = true;
    std::unique_ptr<ProjectedShadowPass> m_ShadowPass;
    ProjectedShadowReceivers m_ShadowReceivers;
    std::vector<ProjectedShadowCaster> m_ShadowCasters;
    std::unique_ptr<Drifthollow3D::GarlandSystem> m_Garlands;
    std::unique_ptr<Drifthollow3D::VillageUnits> m_Units;
    LuaEventManager* m_LuaEvents = nullptr;
    bool m_SmokeEnabled = true;
    ClockHands m_ClockHands;
    bool m_FireworksEnabled = true;
    float m_FireworkBirdRadius = 0.0f;
    CRandomSoundGroup m_Skis;
    CRandomSoundGroup m_Dogs;
    CRandomSoundGroup m_Birds;
    std::vector<CRandomSelector<OgreBASS::CSound*>> m_SoundLists{static_cast<size_t>(SoundList::Count)};
    Drifthollow3D::SnowParticleSystem m_Snow;
    bool m_SnowStarted = false;
    CFireWork m_FireWork;
};
