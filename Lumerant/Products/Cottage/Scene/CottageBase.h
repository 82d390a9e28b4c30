#pragma once

#include "Cottage/Cameras/CottageCameraControl.h"

#include "Common/Effects/WaterSetup.h"
#include "Common/Effects/WatermillWater.h"
#include "Common/LMBaseApplication.h"
#include "Common/Modifiers/BoatRocking.h"
#include "Common/Modifiers/NodeModifierSet.h"
#include "Common/Shadows/ProjectedShadowPass.h"
#include "Common/Shadows/ProjectedShadowReceivers.h"
#include "Common/Units/TUnitEntities.h"

#include <CNoiseRotation.h>
#include <CNoiseTranslation.h>

#include <memory>
#include <string>
#include <vector>

class CStarrySky;
class Ice;
class CShadowVolumes;
class UnitController;

namespace OgreBASS
{
class CSound;
}

namespace Cottage
{
// The scene of the cottages by the water: its scene pack (m_sceneFile), the
// cottage cameras gliding between their positions and rocking
// (CottageCameraControl), reflective lamp glass, a rope swinging by noise,
// flickering flames, a rocking boat, Lua people with soft shadows projected
// from "Cam_shadow01" onto the objects of "shadowed.txt", the reflecting
// water "Water01", a starry sky with moon and sky gradient unless a sky pack
// is loaded, music and a dog that barks in time with its jaw. Each cottage
// scene derives from it and adds its own; a host sets the flags below before
// the scene is made. Set-up on the load thread, frames on the render thread.
class CottageBase : public LMBaseApplication
{
public:
    CottageBase();
    ~CottageBase() override;

    void setSoundsVolume(float volume) override;
    void beginFrame() override;
    void InitSounds() override;
    bool LoadScene() override;
    bool InitScene() override;
    void UpdateScene(const Ogre::FrameEvent& event) override;
    void PreUpdateScene(const Ogre::FrameEvent& event) override;
    void InitCameras() override;
    bool SetCurrentCamera(Ogre::Camera* camera) override;
    void SetCameraTransitionType(int type) override;

    virtual void InitWater();
    virtual void InitUnits();
    virtual void UpdateUnits();
    // Projected shadows on or off while the scene runs.
    virtual void SetUnitShadowsEnabled(bool on);

    // What a host sets before the scene is made.
    std::string m_sceneFile;
    bool m_starrySkyEnabled = true;
    bool m_boatEnabled = true;
    std::string m_unitMaterial = "DiffuseSkinPointLight8";
    bool m_unitsDiffuseX2 = true;
    // How much weaker the projected shadows are drawn: 0 full, 1 none.
    float m_shadowFade = 0.0f;

    CottageCameraControl& GetCameraSystem() { return m_cameraControl; }
    const WatermillWater& GetWater() const { return m_water; }
    int GetWaterUpdates() const { return m_waterUpdates; }
    const CStarrySky* GetStarrySky() const { return m_starrySky.get(); }
    UnitController* GetUnitController() const { return m_unitController.get(); }
    const std::vector<TUnitEntities>& GetUnitEntities() const { return m_unitEntities; }
    const std::vector<TUnitEntities>& GetShadowCasters() const { return m_shadowCasters; }
    bool AreUnitShadowsEnabled() const { return m_unitShadowsEnabled; }
    ProjectedShadowPass* GetShadowPass() const { return m_shadowPass.get(); }
    const ProjectedShadowReceivers& GetShadowReceivers() const { return m_shadowReceivers; }
    const CNoiseRotation& GetCameraRotationNoise() const { return m_cameraRotationNoise; }
    const CNoiseTranslation& GetCameraTranslationNoise() const { return m_cameraTranslationNoise; }
    Ogre::SceneNode* GetCameraNode() const { return m_cameraNode; }
    const CNoiseRotation* GetRopeRotation() const { return m_ropeRotation; }
    const BoatRocking& GetBoat() const { return m_boat; }
    const std::vector<Ogre::MaterialPtr>& GetLampGlassMaterials() const { return m_lampGlassMaterials; }
    OgreBASS::CSound* GetDogSound() const { return m_dogSound; }

protected:
    void InitStarrySky();
    void InitEnvSpecObjects();
    void InitRopeNoiseRotation();
    void InitFlames();
    void InitBoat();
    void InitProjectionShadows();
    void UpdateProjectionShadows();
    // The water of this frame's window.
    void UpdateWater();
    // The units' controller on the scene's script and surface, then each unit dressed and linked.
    void CreateUnits(const std::string& surfaceFile);
    // The frozen pond of the snow cottages: the shared ice under "Ice." with
    // a blur of the water's reflection (by default the advanced settings: 2
    // iterations, 8 steps, displacement 0.0006; else factor 0) and the
    // scene's "Ice 01_Ice01" (or "Ice 01") made of the template "Ice" with
    // "ProjectionScale" linked and missing constants logged; its entities
    // "Ice.*" are drawn in render queue group 53. The scene drives the
    // specular glint ("SpecularParams") itself. The water then draws its
    // reflection only where it or the ice reads it.
    std::unique_ptr<Ice> MakeIce();
    float FrameTime() const;
    // The water set-up of the family; a scene may start from another preset.
    virtual WaterSetup MakeWaterSetup() const { return WaterSetup::Cottages(); }

    CottageCameraControl m_cameraControl;
    CNoiseTranslation m_cameraTranslationNoise;
    CNoiseRotation m_cameraRotationNoise;
    Ogre::SceneNode* m_cameraNode = nullptr;
    std::unique_ptr<CStarrySky> m_starrySky;
    WatermillWater m_water;
    std::vector<Ogre::MaterialPtr> m_lampGlassMaterials;
    NodeModifierSet m_ropeModifiers{nodeModifiers};
    CNoiseRotation* m_ropeRotation = nullptr;
    BoatRocking m_boat{nodeModifiers};
    std::unique_ptr<UnitController> m_unitController;
    std::vector<TUnitEntities> m_unitEntities;
    bool m_unitShadowsEnabled = false;
    std::unique_ptr<ProjectedShadowPass> m_shadowPass;
    ProjectedShadowReceivers m_shadowReceivers;
    std::vector<TUnitEntities> m_shadowCasters;
    std::unique_ptr<CShadowVolumes> m_shadowVolumes;
    OgreBASS::CSound* m_dogSound = nullptr;
    int m_waterUpdates = 0;
};
}
