#pragma once

#include "Shoalmere/Wave/OceanWave.h"

#include <BaseApplication.h>
#include <CNoiseTranslation.h>
#include <CRandomSelector.h>
#include <ShallowWater.h>

#include <OgreMaterial.h>
#include <OgreRenderQueueListener.h>

#include <array>
#include <atomic>
#include <memory>
#include <string>

class LeafController;

namespace Shoalmere3D
{
class CameraControl;
}
namespace OgreBASS
{
class CSound;
}

// The beach scene Shoalmere: a sandy shore (Z up) with palms, shells and
// grass, seen through a camera that wanders between the scene file's views.
// A wave cycle moves the shore node "Sand01" up and down past the water
// surface; while it sinks, foam pieces spawn on the sand, drift and fade; a
// foam layer scrolls on the sand and restarts with every rise; caustics move
// on the sea floor, seen through a reflecting and refracting water surface;
// a wave sound plays each time the shore starts to sink. Three camera
// controls hold the views for one, two and three or more displays.
//
// Built on the host's load thread (createScene), advanced on its render
// thread under the frame mutex; the host's GUI thread calls
// SelectCameraControl and the sound slots under the same mutex.
//
// Split by concern: CShoalmereApp.cpp (set-up order, frame, cameras, lights,
// leaves), CShoalmereAppSurfaces.cpp (waves, foam layer, sea floor, bump
// materials, sky, water, sand shadow), CShoalmereAppSounds.cpp (sounds).
class CShoalmereApp : public BaseApplication, public Ogre::RenderQueueListener
{
public:
    static constexpr int kControlCount = 3;

    CShoalmereApp();
    ~CShoalmereApp() override;

    // Music, ambient sound and wave sounds: see CShoalmereAppSounds.cpp.
    void enableMusic(bool on) override;
    void setMusicVolume(float volume) override;
    void enableSounds(bool on) override;
    void setSoundsVolume(float volume) override;
    bool initSoundManager() override;
    void updateSoundGroups() override;

    bool createScene() override;
    void frameUpdate(bool firstWindowOfFrame, const Ogre::FrameEvent& event) override;

    // Puts the scene's camera on the control for that many displays: 1 the
    // first, 2 the second, any other count the third (before the scene is
    // loaded: once it is).
    void SelectCameraControl(int displayCount);

    // Control 1 to 3 (null before createScene).
    Shoalmere3D::CameraControl* GetCameraControl(int number) const;
    const Shoalmere3D::OceanWave& GetWave() const { return m_Wave; }
    Shoalmere3D::OceanWave& GetWave() { return m_Wave; }
    const Shoalmere3D::OceanWave& GetWavePieces() const { return m_WavePieces; }
    ShallowWater& GetWater() { return m_Water; }
    const Ogre::MaterialPtr& GetFoamPostMaterial() const { return m_FoamPostMaterial; }
    const Ogre::MaterialPtr& GetCausticMaterial() const { return m_CausticMaterial; }
    const Ogre::MaterialPtr& GetWaterMaterial() const { return m_WaterMaterial; }
    float GetFoamPostTime() const { return m_FoamPostTime; }
    float GetCausticOffset() const { return m_CausticOffset; }
    OgreBASS::CSound* GetAmbientSound() const { return m_AmbientSound; }
    OgreBASS::CSound* GetMusicSound() const { return m_MusicSound; }
    const CRandomSelector<OgreBASS::CSound*>& GetWaveSounds() const { return m_WaveSounds; }
    OgreBASS::CSound* GetCurrentWaveSound() const { return m_CurrentWaveSound; }

private:
    void InitCameras();
    void InitLights();
    void InitLeaves();
    // The warm-up: the waves and the foam layer run 30 to 60 simulated seconds.
    void WarmUpShore();

    // CShoalmereAppSurfaces.cpp
    void InitOceanWave();
    void InitWavePieces();
    // Clones "Wave" as the wave's material with the textures of the named
    // materials' first units added, and gives the foam its templates.
    void SetUpFoam(Shoalmere3D::OceanWave& wave, const std::string& materialName,
                   const std::vector<std::string>& textureMaterials, const std::vector<Ogre::Entity*>& templates);
    void InitFoamPostObject();
    void UpdateFoamPostTime(float step);
    void InitBottom();
    void InitBump();
    void InitSkybox();
    void InitWater();
    void InitSandShadow();
    void UpdateWaterMotion();
    void UpdateWaterPasses();
    void SetBumpSpecular(const std::string& materialName, float level, float power);
    void SetGlassSpecular(float level, float power, float fresnelPower);

    // Moves "Sand01" by noise (the wave then sets its height).
    CNoiseTranslation m_CoastNoise;
    Shoalmere3D::OceanWave m_Wave;
    Shoalmere3D::OceanWave m_WavePieces;
    Ogre::MaterialPtr m_FoamPostMaterial;
    Ogre::MaterialPtr m_WaterMaterial;
    int m_WaterQuality = 0;
    ShallowWater m_Water;
    std::array<std::unique_ptr<Shoalmere3D::CameraControl>, kControlCount> m_CameraControls;
    std::atomic<int> m_DisplayCount{1};
    std::atomic<bool> m_CamerasReady{false};
    std::unique_ptr<LeafController> m_LeafController;
    Ogre::MaterialPtr m_CausticMaterial;
    float m_CausticOffset = 0.0f;
    float m_FoamPostTime = 0.0f;

    OgreBASS::CSound* m_AmbientSound = nullptr;
    OgreBASS::CSound* m_MusicSound = nullptr;
    CRandomSelector<OgreBASS::CSound*> m_WaveSounds;
    OgreBASS::CSound* m_CurrentWaveSound = nullptr;
    bool m_MusicEnabled = true;
    bool m_AmbientEnabled = true;
    bool m_WaveSoundsEnabled = true;
    // The ambient sound and the music start at the first frame.
    bool m_SoundStartPending = true;
};
