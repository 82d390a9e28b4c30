#pragma once

#include "Lotavane/Camera/CPondCameraSelector.h"
#include "Lotavane/Caustics/CCausticProjector.h"
#include "Lotavane/Dragonfly/CDragonfly.h"
#include "Lotavane/Dragonfly/CFlyForwardFunctor.h"
#include "Lotavane/Camera/CStartFade.h"
#include "Lotavane/Fish/CAquaSystem.h"
#include "Lotavane/Fish/CFishWaveTimer.h"
#include "Lotavane/Shadows/CShadowProjector.h"
#include "Lotavane/Waterfall/PondParticleSystem.h"
#include "Lotavane/Water/CWaterHeightField.h"

#include "Common/WideScreen/WideScreenFix.h"

#include <BaseApplication.h>

#include <CNoiseRotation.h>
#include <CNoiseTranslation.h>

#include <OgreRenderQueueListener.h>
#include <OgreTexture.h>
#include <CRandomSelector.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Lotavane3D
{
// The pond seen from above: the koi's units scene, one pond of the pond
// table ("pond_scenes.txt", chosen by the "PondNumber" option), its water as
// a wave-simulated height field under the current pond camera, the pond's
// light, its koi (set up and driven by the fish methods in LotavaneFish.cpp)
// and a fade from black at the start. Built on the host's load thread
// (createScene), advanced on its render thread (frameUpdate).
class CLotavane : public BaseApplication, public TuningControl::CChangeHandler, public Ogre::RenderQueueListener
{
public:
    CLotavane();
    ~CLotavane() override;

    bool usesSpanModeCamera() override { return true; }
    bool createScene() override;
    void frameUpdate(bool firstWindowOfFrame, const Ogre::FrameEvent& event) override;

    // The music, the ambience, the dragonfly's buzz (not in the lite pond),
    // the koi's splashes and the water's drops; false when no audio output runs.
    bool initSoundManager() override;
    // The listener rides with the current camera.
    void updateSoundGroups() override;
    // The ambience's and the dragonfly's volume.
    void setSoundsVolume(float volume) override;
    void setMusicVolume(float volume) override;
    // Plays (from where it paused) or pauses one looping sound.
    void SetSoundPlaying(const std::string& name, bool on);
    // Pauses the dragonfly's buzz when its sound is off.
    void UpdateDragonflySounds();
    // The volume of the three one-shots named by a format of one number
    // ("splash_%i_01", "water_drop_%i_01"); a silent channel also pauses them.
    void SetOneShotsVolume(const char* nameFormat, float volume, bool audible);

    // Answers the changes of the tuning values that are not linked: the koi,
    // the caustic projector, the fog and the dragonfly materials.
    void OnChange(TuningControl* control, const std::string& name, float* value) override;
    // Clears the underwater picture's depth before its late queues (the
    // koi's main group, the floating plants, the branches).
    void renderQueueStarted(Ogre::uint8 queueGroupId, const Ogre::String& invocation, bool& skip) override;
    // Shows or hides the floating plants by m_waterPlantsOn; the frame does it
    // when the switch changed.
    void ShowWaterPlants();
    // The swaying branches and the floating plants (LotavanePlants.cpp), found
    // again by each loaded pond: every node named for a "Leaf", and every
    // child of the root named for a branch or a leaf, sways; every child of
    // the root named for a duckweed, water lily or nymphaea floats.
    void InitBranches();
    void InitWaterPlants();
    struct TWaterPlant
    {
        Ogre::SceneNode* node;
        // Where it reads the water: a triangle around its resting place.
        Ogre::Vector3 corners[3];
    };
    const std::vector<TWaterPlant>& WaterPlants() const { return m_waterPlants; }
    const std::vector<std::pair<Ogre::SceneNode*, std::unique_ptr<CNoiseRotation>>>& BranchModifiers() const
    {
        return m_branchModifiers;
    }

    // The plants' and stones' shadows on the koi (LotavaneShadows.cpp):
    // made on the first frame when "EnableShadow" is at least 1, never in
    // the lite pond.
    void InitShadows();
    void SetShadowParams();
    // Shows the shadow picture on the koi or plain white; the frame does it
    // when m_shadowsOn changed.
    void SetShadowsEnabled(bool on);
    // Null without shadows.
    CShadowProjector* ShadowProjector() const { return m_shadowProjector.get(); }
    const std::vector<Ogre::Entity*>& ShadowReceivers() const { return m_shadowReceivers; }

    // The dragonfly (LotavaneDragonflies.cpp): every child of the root named
    // "Dragonfly_<number>" is a model, with its body and four wings.
    void InitDragonflies();
    // The body's or a wing's own copy of "Dragonfly" and its colours.
    void InitDragonflyMaterial(Ogre::SceneNode* node);
    void UpdateDragonflyMaterials();
    void SetDragonflyParameters();
    void InitDragonflyNoise();
    void UpdateDragonflyNoise();
    // Shows or hides the flying dragonfly and lets it buzz or not; the frame
    // does it when m_dragonfliesOn changed.
    void SetDragonfliesEnabled(bool on);
    CDragonfly& Dragonfly() { return m_dragonfly; }
    CFlyForwardFunctor& FlyForward() { return m_flyForward; }

    // The waterfall (LotavaneWaterfall.cpp), made on the first frame of a
    // pond with the sheet "FlowingWater01": its material, and one particle
    // system per "Drop*.tga" picture and pass ("Foam" first, then the
    // "Bubbles" and "Bubbles02" ones), warmed up.
    void InitWaterfall();
    void InitWaterfallMaterial();
    struct TWaterfallSystem
    {
        std::unique_ptr<CPondParticleSystem> system;
        // Its renderer could not be made: it is not drawn again.
        bool broken = false;
    };
    const std::vector<TWaterfallSystem>& WaterfallSystems() const { return m_waterfallSystems; }
    const std::string& WaterfallMaterialName() const { return m_waterfallMaterialName; }

    bool IsLite() const { return m_isLite; }
    int PondIndex() const { return m_pondIndex; }
    const std::vector<std::string>& PondRow() const { return m_pondRow; }
    const std::vector<Ogre::Camera*>& PondCameras() const { return m_pondCameras; }
    int CurrentCameraIndex() const { return m_currentCameraIndex; }
    uint32_t UnderwaterVisibilityMask() const { return m_underwaterVisibilityMask; }
    uint32_t CausticFlag() const { return m_caustic.CausticFlag(); }
    CCausticProjector& Caustic() { return m_caustic; }
    // Tells the caustic light the cameras that draw its receivers and the
    // heights they lie between, so that it is drawn only where it is looked
    // up (each frame does it).
    void SetCausticReaders();
    CWaterHeightField& Water() { return m_water; }
    bool WaterInitialised() const { return m_waterInitialised; }
    // The koi and their volumes; null before the pond is loaded.
    CAquaSystem* AquaSystem() const { return m_aquaSystem.get(); }
    const Ogre::TexturePtr& UnderwaterTexture() const { return m_underwaterTexture; }

    // Every entity whose whole name matches the expression.
    void CollectEntities(const std::string& expression, std::vector<Ogre::Entity*>& entities) const;
    // Reads every fish value into the koi (the first frame and every change
    // of a value named "...Fish..." or "Ambient...").
    void SetFishParameters();
    TFishGoalSettings GetFishGoalSettings();

    // The widest the underwater picture may be (its height is half of it; it
    // is never wider than the view); a test may shrink it where the renderer
    // is slow.
    unsigned int underwaterTextureWidth = 4096;

    // Caustics wanted; the host writes it, the next frame follows it.
    std::atomic<bool> m_causticsOn{true};
    // Whether the wave generators play their drops; the next frame follows it.
    std::atomic<bool> m_waterDropsOn{true};
    // The koi's splashes audible; the koi read it on their next frame.
    std::atomic<bool> m_splashesOn{true};
    // The dragonfly may buzz (it follows the ambience).
    std::atomic<bool> m_dragonflySoundOn{true};
    // The view switches the host gives the pond: dragonflies (the editions'
    // setting), floating water plants and shadows (editions only).
    std::atomic<bool> m_dragonfliesOn{true};
    std::atomic<bool> m_waterPlantsOn{true};
    std::atomic<bool> m_shadowsOn{true};

protected:
    bool m_isLite = false;

private:
    void LoadPond(const std::string& sceneFile);
    void CollectCameras();
    void UpdateCamera();
    // Every window: the wide-screen values of the water's and the waterfall's
    // programs ("aspects", "tcTransform"), so that their screen-bound
    // lookups span the display as it is; gives the cameras' sideways shift.
    float ApplyWideScreenValues();
    void InitLightSource();
    void InitWater();
    void InitWaterWaves();
    void InitWaterEnvironment();
    void ApplyFog();
    float Parameter(const std::string& name) { return GetParameter(name, 0.0f); }
    // Every value of a table parameter, in order.
    std::vector<float> ArrayParameter(const std::string& name);

    // The dragonfly's box: over the water the current camera sees.
    void UpdateDragonflyBox();
    void UpdateWaterfall();
    void ReleaseWaterfall();
    // Lets go of the pond's shadows and their tuning links.
    void ReleasePond();
    // The entities of the expressions, expression by expression.
    std::vector<Ogre::Entity*> CollectGroup(const std::vector<std::string>& expressions) const;

    // The caustic light (LotavaneCaustics.cpp).
    void InitCaustic();
    void UpdateCaustic();
    void UpdateBranches();
    void UpdateWaterPlants();

    // The koi (LotavaneFish.cpp).
    void CollectQueuedEntities(const std::string& expression, std::vector<Ogre::Entity*>& entities, uint8_t queue);
    void InitUnderwater();
    void CreateUnderwaterTexture();
    void InitFish();
    void UpdateFish();
    void UpdateFishWaves();
    void UpdateUnderwaterTexture();

    std::unique_ptr<CAquaSystem> m_aquaSystem;
    std::vector<Ogre::Entity*> m_underwaterEntities[2];
    Ogre::TexturePtr m_underwaterTexture;
    // Per scene, one a wave source of the swimming group (head, body, fin ranges by type).
    std::vector<CFishWaveTimer> m_fishWaveTimers;
    bool m_fishWaveRangesRead = false;
    float m_fishWaveWeights[3][2] = {};
    float m_fishWaveTimes[3][2] = {};

    // Made before the underwater picture takes its visibility bit.
    CCausticProjector m_caustic;
    bool m_causticValuesRead = false;
    float m_causticRefraction = 0.0f;
    float m_causticBottomHeight = 0.0f;
    float m_causticMipmapBias = 0.0f;
    float m_causticTargetZ = 0.0f;
    bool m_causticsShown = true;
    // The koi bodies and eyes that catch the light.
    std::vector<Ogre::Entity*> m_causticKoi;
    // Every swaying node with the rotation that sways it.
    std::vector<std::pair<Ogre::SceneNode*, std::unique_ptr<CNoiseRotation>>> m_branchModifiers;
    // The branches' tuning links, let go when the next pond finds its own.
    std::vector<TLinkId<3>> m_branchLinks;
    std::vector<TWaterPlant> m_waterPlants;
    bool m_waterPlantsShown = true;

    static constexpr float kDragonflyHeight = 200.0f;
    CDragonfly m_dragonfly;
    CFlyForwardFunctor m_flyForward;
    CNoiseTranslation m_dragonflyNoise;
    // Left wing 1 and 2, right wing 1 and 2.
    std::vector<std::unique_ptr<CNoiseRotation>> m_wingNoise;

    std::string m_waterfallMaterialName;
    std::vector<TWaterfallSystem> m_waterfallSystems;
    bool m_waterfallInitialised = false;

    std::unique_ptr<CShadowProjector> m_shadowProjector;
    // Where the shadow camera stands from the first pond camera.
    Ogre::Vector3 m_shadowCameraOffset = Ogre::Vector3::ZERO;
    std::vector<Ogre::Entity*> m_shadowReceivers;
    bool m_shadowsInitialised = false;
    bool m_shadowsApplied = true;
    TLinkId<2> m_shadowLink2;
    std::vector<TLinkId<3>> m_shadowLinks3;
    std::vector<TLinkId<4>> m_shadowLinks4;

    // The cameras move sideways on displays wider than the pond's design width.
    std::unique_ptr<WideScreenFix> m_wideScreenFix;
    std::vector<std::vector<std::string>> m_pondScenes;
    std::vector<std::string> m_pondRow;
    int m_pondIndex = 0;
    uint32_t m_underwaterVisibilityMask = 0;
    CWaterHeightField m_water;
    std::atomic<bool> m_waterInitialised{false};
    void InitDragonflySounds();
    OgreBASS::CSound* FindSound(const std::string& name) const;

    float m_soundsVolumeFactor = 0.8f;
    float m_musicVolumeFactor = 1.0f;
    CRandomSelector<OgreBASS::CSound*> m_splashSounds;
    std::vector<OgreBASS::CSound*> m_waterDropSounds;
    std::vector<Ogre::Camera*> m_pondCameras;
    std::vector<Ogre::Quaternion> m_pondCameraOrientations;
    std::unique_ptr<CPondCameraSelector> m_cameraSelector;
    int m_currentCameraIndex = 0;
    int m_lastAppliedCameraIndex = -1;
    Ogre::Camera* m_currentCamera = nullptr;
    Ogre::Vector3 m_heldPosition = Ogre::Vector3::ZERO;
    bool m_cameraValuesRead = false;
    float m_cameraPeriod = 0.0f;
    bool m_cameraAutoChange = false;
    CStartFade m_startFade;
    bool m_fadeStarted = false;
};

// The reduced variant: the lite units scene, no dragonfly, no water plants.
class CLotavaneLite : public CLotavane
{
public:
    CLotavaneLite() { m_isLite = true; }
};
}
