#pragma once

#include "TheFobrique/Camera/FobriqueCameraControl.h"
#include "TheFobrique/Caustic/TheFobriqueCaustic.h"
#include "TheFobrique/Clock/WatchHands.h"
#include "TheFobrique/Water/TheFobriqueWater.h"

#include <BaseApplication.h>
#include <CNoiseTranslation.h>

#include <OgreTexture.h>

#include <memory>
#include <set>
#include <string>

class TuningControl;
class WideScreenFix;

// The Fobrique: an open watch lying in shallow water, from the scene file
// "thefobrique.SSS". Its hands show the local time, with date, weekday and
// moon disc; its wheels turn, tick or swing (tuning "Gears.<node>."); drops
// ripple the water, which the host's water thread steps (UpdateWater); the
// controlled camera "MainCamera01" tours the file's viewpoints with a slow
// drift; music, ambience and a ticking at the minute hand play when the
// host enables sounds. Built on the host's load thread (createScene),
// advanced on its render thread under the frame mutex.
class TheFobrique : public BaseApplication
{
public:
    TheFobrique();
    ~TheFobrique() override;

    bool createScene() override;
    void frameUpdate(bool firstWindowOfFrame, const Ogre::FrameEvent& event) override;
    // The camera's step: the tour, its drift and the viewports' camera.
    void beginFrame() override;
    // The caustic texture, before the render textures that read it.
    void preUpdateRenderTextures() override;
    void InitSounds() override;
    // The listener stands at the camera last bound to the windows.
    void updateSoundGroups() override;

    // Water thread, under the frame mutex: one step of the water at its place.
    void UpdateWater();

    const TheFobrique3D::WatchHands& GetHands() const { return m_Hands; }
    const TheFobrique3D::FobriqueCameraControl& GetCameraControl() const { return m_CameraControl; }
    const TheFobrique3D::TheFobriqueWater& GetWater() const { return m_Water; }
    TheFobrique3D::TheFobriqueWater& GetWater() { return m_Water; }
    bool IsWaterReady() const { return m_WaterReady; }
    const TheFobrique3D::TheFobriqueCaustic& GetCaustic() const { return m_Caustic; }
    TheFobrique3D::TheFobriqueCaustic& GetCaustic() { return m_Caustic; }
    // The water's view of what lies under it, and its distances.
    const Ogre::TexturePtr& GetRefractionTexture() const { return m_RefractionTexture; }
    const Ogre::TexturePtr& GetDepthTexture() const { return m_DepthTexture; }
    uint32_t GetRefractionBit() const { return m_RefractionBit; }
    uint32_t GetDepthBit() const { return m_DepthBit; }
    const std::set<std::string>& GetRefractedMaterials() const { return m_RefractedMaterials; }

private:
    void InitCameras();
    void InitEnvSpecBumpObjects();
    void InitMultiMaterials();
    void CollectRefractedEntities();
    void InitWater();
    void CreateWaterTextures();
    void InitCaustics();
    void UpdateCaustics();
    void InitGears();
    void InitRenderOrder();
    // The glow over bright areas, when the windows draw through the offscreen renderer.
    void InitBloom();

    // The bits of the refraction and depth targets' viewports.
    uint32_t m_RefractionBit;
    uint32_t m_DepthBit;
    Ogre::TexturePtr m_EnvironmentTexture;
    Ogre::TexturePtr m_SpecularTexture;
    Ogre::TexturePtr m_RefractionTexture;
    Ogre::TexturePtr m_DepthTexture;
    // Materials of what the water covers: they take the caustic light.
    std::set<std::string> m_RefractedMaterials;
    std::unique_ptr<TuningControl> m_ColorRampTuning;
    Ogre::Camera* m_LastBoundCamera = nullptr;
    TheFobrique3D::FobriqueCameraControl m_CameraControl;
    CNoiseTranslation m_CameraNoise;
    float m_NoiseTime = 0.0f;
    double m_NoiseLastTotal = -1.0;
    TheFobrique3D::TheFobriqueCaustic m_Caustic;
    TheFobrique3D::TheFobriqueWater m_Water;
    bool m_WaterReady = false;
    TheFobrique3D::WatchHands m_Hands;
    std::unique_ptr<WideScreenFix> m_WideScreenFix;
};
