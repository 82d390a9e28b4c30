#pragma once

#include "Town/Halos/HaloAngleController.h"
#include "Town/Halos/LightHalos.h"
#include "Town/Impostors/ImpostorGroupSet.h"
#include "Town/Scene/RotationObject.h"
#include "Town/Traffic/CarSystem.h"

#include <Common/Effects/WaterParticles/WaterParticleSystems.h>
#include <Common/Effects/Waterfall.h>
#include <Common/Effects/WatermillWater.h>
#include <Common/LMBaseApplication.h>
#include <Common/Random/CRandomSelector.h>

#include <DebugLines.h>
#include <ObjectModifier.h>

#include <OgreTexture.h>

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CUnit;
class UnitController;

namespace OgreBASS
{
class CSound;
}

namespace Town3D
{
class AutomaticDoors;
class TownSoundSystem;

// The base of the town scenes: the town's scene files with its own lightmap
// materials over the shared ones, the water that mirrors the town, the
// waterfall and its splashes, the traffic (warmed up before the first frame),
// lamp halos, doors and the car barrier, glass, clock hands on the local
// time, rotors, impostor cards and the town's sound (engines that follow
// their cars, horns, the clock tower's quarters and hours, music). A town
// fills the scene-file list in its constructor and supplies its sky, units
// and car materials through the hooks. Set up on the host's load thread,
// updated on its render thread.
class TownBase : public LMBaseApplication
{
public:
    // What a town's own code turns every frame: a modifier on a node, and the
    // node (a skeleton's bone) that copies its orientation (may be null). The
    // binding owns its modifier.
    struct ModifierBinding
    {
        std::unique_ptr<ObjectModifier> modifier;
        Ogre::SceneNode* node = nullptr;
        Ogre::Node* follower = nullptr;
    };

    TownBase();
    ~TownBase() override;

    void enableMusic(bool on) override;
    void setMusicVolume(float volume) override;
    void setSoundsVolume(float volume) override;
    void InitSounds() override;
    void updateSoundGroups() override;
    bool LoadScene() override;
    bool InitScene() override;
    void UpdateScene(const Ogre::FrameEvent& event) override;
    void PreUpdateScene(const Ogre::FrameEvent& event) override;
    // Consumes a "Groups with fade:" line.
    bool ParseCameraGroupLine(const std::string& line, const std::vector<int>& numbers) override;
    // Installs the town camera control before the cameras are read.
    void InitCameras() override;
    // Tells the units' scripts, the head modifiers, the traffic and the water.
    bool SetCurrentCamera(Ogre::Camera* camera) override;

    // The town's hooks, in the order InitScene and UpdateScene run them.
    virtual void InitSky() {}
    virtual void InitUnit(CUnit* unit, uint32_t lightMask, const std::vector<Ogre::SceneNode*>& lookTargets,
                          bool collectPelvis)
    {
    }
    virtual void InitUnits() {}
    virtual void UpdateUnits() {}
    // The materials of one car clone: shadow, glass, beam or body by its name.
    virtual void InitCarObject(Ogre::Entity* entity);

    // Whether the current camera's whole name matches the expression (false
    // for an expression that is none).
    bool CameraNameMatches(const std::string& pattern) const;

    const CarSystem& GetCarSystem() const { return m_carSystem; }
    const WatermillWater& GetWater() const { return m_water; }
    const Waterfall& GetWaterfall() const { return m_waterfall; }
    const WaterParticleSystems& GetWaterParticles() const { return m_waterParticles; }
    const std::vector<RotationObject>& GetRotationObjects() const { return m_rotationObjects; }
    const std::vector<Ogre::SceneNode*>& GetHourHands() const { return m_hourHands; }
    const std::vector<Ogre::SceneNode*>& GetMinuteHands() const { return m_minuteHands; }
    const std::vector<std::unique_ptr<AutomaticDoors>>& GetDoors() const { return m_doors; }
    const TownSoundSystem* GetTownSound() const { return m_townSound.get(); }
    const std::map<std::string, OgreBASS::CSound*>& GetClockSounds() const { return m_clockSounds; }
    const CRandomSelector<OgreBASS::CSound*>& GetHornSounds() const { return m_hornSounds; }

protected:
    // InitScene's steps (water, props and cars).
    void InitWater();
    void InitWaterfall();
    void InitWaterParticles();
    void InitCars();
    void InitHalos();
    void InitAutomaticDoors();
    void InitGlass();
    void InitClockHands();
    void InitRotationObjects();

    // The sound: InitSounds' steps, a car's horn, the chimes.
    void InitCarSounds();
    void InitClockTowerSounds();
    void SoundCarHorn(std::size_t carIndex);
    void UpdateClockTower();

    // UpdateScene's steps.
    void UpdateClockHands();
    void UpdateRotationObjects();

    std::vector<std::string> m_sceneFiles;
    // Engine time in double, as the engine keeps it: a float total stops
    // advancing by a frame's time after some days of running.
    double m_lastTimerTotal = 0.0;
    double m_sceneTime = 0.0;
    bool m_timerSynced = false;
    Ogre::Light* m_sunLight = nullptr;
    WatermillWater m_water;
    Waterfall m_waterfall;
    // One system per emitter group, in creation order, and their debug paths.
    WaterParticleSystems m_waterParticles;
    DebugLines m_waterParticleLines;
    bool m_unitsEnabled = true;
    std::unique_ptr<UnitController> m_mainUnitController;
    std::vector<std::unique_ptr<UnitController>> m_additionalUnitControllers;
    std::vector<ModifierBinding> m_modifierBindings;
    CarSystem m_carSystem;
    LightHalos m_lightHalos;
    HaloAngleController m_haloAngleController;
    std::vector<std::unique_ptr<AutomaticDoors>> m_doors;
    Ogre::TexturePtr m_waterEnvironment;
    Ogre::TexturePtr m_waterfallEnvironment;
    Ogre::TexturePtr m_glassEnvironment;
    Ogre::TexturePtr m_specular;
    std::vector<Ogre::SceneNode*> m_hourHands;
    std::vector<Ogre::SceneNode*> m_minuteHands;
    ImpostorGroupSet m_impostorGroups;
    std::vector<RotationObject> m_rotationObjects;

    std::vector<std::string> m_soundCameraPatterns;
    std::vector<std::string> m_musicFiles;
    std::map<std::string, std::vector<std::string>> m_positionalMusic;
    std::unique_ptr<TownSoundSystem> m_townSound;
    // Per pool car, its last horn in 100-ns ticks of the wall clock.
    std::map<std::size_t, std::int64_t> m_lastHornTime;
    CRandomSelector<OgreBASS::CSound*> m_hornSounds;
    std::map<std::string, OgreBASS::CSound*> m_clockSounds;
    std::time_t m_clockLastTime = 0;
    int m_clockStrikeCount = 0;
    int m_clockStrikes = 0;
    bool m_clockHourPending = false;

private:
    // Numbers the horn and engine sounds' names.
    int m_soundCounter = 0;
    // The wall clock now, in seconds and in 100-ns ticks.
    std::time_t WallSeconds() const;
    std::int64_t WallTicks() const;
    float TimerDelta() const;
};
}
