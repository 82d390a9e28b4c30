#pragma once

#include "Marivelle/Camera/MechFishCameraControl.h"
#include "Marivelle/Plankton/Plankton.h"
#include "Marivelle/SunRays/OceanSunRays.h"
#include "Marivelle/Units/DolphinManager.h"
#include "Marivelle/Water/CWater.h"

#include <BaseApplication.h>
#include <CNoiseRotationManualTime.h>
#include <CNoiseTranslationManualTime.h>
#include <CRandomSelector.h>
#include <CRandomSoundGroup.h>

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CSceneLoader;

namespace Marivelle3D
{
class BoidArea;
class StaticControlledCamera;
}

// The open sea seen from below: dolphins swimming on their levels with the
// caustics projected onto them, schools of small fish, plankton, shafts of
// light, the surface overhead and the ocean floor at one of four levels of
// detail. The camera stands still at "Camera02" (static) or follows a unit
// (dynamic). Sounds: looping music and bubbles, a group of short unit
// samples at the units and a call when a unit opens its mouth in the static
// camera's view (CMarivelleSounds.cpp).
//
// The host sets m_unitCount and m_floorDetail before the scene is built and
// later, on the GUI thread, changes the floor (LoadOceanFloor under the frame
// mutex), the camera mode asked for (SwitchCameraMode) and the sound
// switches, which the render thread reads.
class CMarivelle : public BaseApplication
{
public:
    CMarivelle();
    ~CMarivelle() override;

    bool createScene() override;
    void frameUpdate(bool firstWindowOfFrame, const Ogre::FrameEvent& event) override;
    bool initSoundManager() override;
    void updateSoundGroups() override;
    void setMusicVolume(float volume) override;

    // Shows the floor version of m_floorDetail (0 full, 1 low, 2 lite, 3
    // none), loading it the first time, hides the others and shows the fish
    // schools at 0 and 1 only. Any other level changes nothing.
    void LoadOceanFloor();
    // Any thread, the host's under its frame mutex: asks for the other
    // camera, which the frames take behind a fade once the scene has loaded
    // and its start fade has cleared.
    void SwitchCameraMode();
    // The units' samples and calls on or off; off pauses every one playing.
    void EnableCallSounds(bool on);
    void SetBubblesVolume(float volume);

    // How a number of units shares the water: two to a level above nine
    // units, else one; the levels share 108 units of height.
    struct UnitLevels
    {
        int unitsPerLevel;
        int levels;
        float levelHeight;
    };
    static UnitLevels LevelsFor(int unitCount);

    // Shows or hides the listed entities that exist; false when none does.
    bool SetListedEntitiesVisible(const std::string& listFile, bool visible);

    // The camera asked for; the frames bring the camera control to it.
    std::atomic<bool> m_useStaticCamera{true};
    std::atomic<bool> m_musicOn{true};
    std::atomic<bool> m_bubblesOn{true};
    std::atomic<bool> m_callSoundsOn{true};
    std::atomic<int> m_floorDetail{0};
    int m_unitCount = 18;

    const Marivelle3D::MechFishCameraControl& GetCameraControl() const { return m_cameraControl; }
    const Marivelle3D::DolphinManager& GetUnitManager() const { return m_unitManager; }
    const CRandomSoundGroup& GetSoundGroup() const { return m_soundGroup; }
    bool AreBoidsVisible() const { return m_boidsVisible; }
    // The schools: each area with the name of its template entity.
    struct BoidAreaRecord
    {
        std::unique_ptr<Marivelle3D::BoidArea> area;
        std::string name;
    };
    const std::vector<BoidAreaRecord>& GetBoidAreas() const { return m_boidAreas; }

protected:
    // Every scene file goes through here.
    virtual void LoadSceneFile(CSceneLoader& loader, const std::string& file);
    // One step of the units; the last of a frame gets the animation time and the camera.
    virtual void UpdateUnits(float dt, float animationTime, Ogre::Camera* camera);

private:
    // "UseHalfTextures" true: every texture drops its top level.
    void ApplyHalfTextures() const;
    void ShowFloorVersion(int version, CSceneLoader& loader);
    void InitCameras();
    void LinkCameraNoise();
    void InitCameraAngles();
    void InitBoids();
    bool InitBoidArea(const std::string& name);
    void InitBoidParameters();
    void ToggleBoidsVisible();
    void InitPlankton();
    void InitUnits();
    void InitAmbient();
    void LinkLightSettings();
    void InitFog();
    void InitSoundParameters();
    // The calls of the units whose mouth opened in the static camera's view.
    void UpdateCalls();
    // Asks the camera control for the camera asked of the scene, until it takes the switch.
    void FollowCameraMode();

    Marivelle3D::StaticControlledCamera* ControlledCamera() const;

    CNoiseTranslationManualTime m_cameraNoiseMain1Translation;
    CNoiseRotationManualTime m_cameraNoiseMain1Rotation;
    CNoiseTranslationManualTime m_cameraNoiseMain2Translation;
    CNoiseRotationManualTime m_cameraNoiseMain2Rotation;
    Marivelle3D::MechFishCameraControl m_cameraControl;
    // The camera the control was last asked for (render thread).
    bool m_cameraControlStatic = true;
    bool m_boidsVisible = true;
    std::vector<BoidAreaRecord> m_boidAreas;
    bool m_startSoundsPending = true;
    CRandomSoundGroup m_soundGroup;
    std::map<std::string, bool> m_callPlayed;
    CRandomSelector<OgreBASS::CSound*> m_callSounds;
    bool m_sunRaysOn = true;
    Marivelle3D::OceanSunRays m_sunRays;
    Marivelle3D::Plankton m_plankton;
    bool m_planktonOn = true;
    Marivelle3D::DolphinManager m_unitManager;
    Marivelle3D::CWater m_water;
    bool m_causticsOn = true;
};
