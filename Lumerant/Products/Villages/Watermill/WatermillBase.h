#pragma once

#include "Common/Effects/WaterParticles/WaterParticleSystems.h"
#include "Common/Effects/Waterfall.h"
#include "Common/Effects/WatermillWater.h"
#include "Common/LMBaseApplication.h"
#include "Common/Modifiers/BoatRocking.h"
#include "Common/Shadows/ProjectedShadowPass.h"
#include "Common/Shadows/ProjectedShadowReceivers.h"
#include "Common/Units/TUnitEntities.h"
#include "Walks/Shared/ValleySounds.h"

#include <CRotationModifier.h>
#include <DebugLines.h>

#include <OgreRenderTargetListener.h>

#include <array>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

class CShadowVolumes;
class CUnit;
class UnitController;

// The base of the watermill scenes: one set-up order and one frame order
// that every watermill shares. A mill wheel turns while its baked lighting
// stays put, a boat rocks on the water, Lua-scripted people walk with soft
// projected shadows and darken under roofs (shadow volumes), the high water
// above the weir and the low water below it mirror and refract the scene,
// the middle water and the waterfalls foam, splashes fly at the wheel and
// the weir, and the music, the ambience, the rivers, the waterfall and
// random woodpeckers and a cuckoo are heard. A scene sets its scene file and
// variant flags after construction, before the host calls init. Set-up runs
// on the host's load thread, the frame hooks on its render thread under the
// frame mutex; SetUnitsVisible may come from any thread (the change is made
// at the next frame).
class WatermillBase : public LMBaseApplication, public Ogre::RenderTargetListener
{
public:
    WatermillBase();
    ~WatermillBase() override;

    // False while the first fade-in runs (visibility below 0.99).
    bool canPauseWhenStopped() override;
    bool createScene() override;
    void InitSounds() override;
    std::vector<CRandomSoundGroup*> getSoundGroups() override { return m_sounds.Groups(); }
    bool LoadScene() override;
    bool InitScene() override;
    // The first window of a frame: units, shadows, wheel, waterfall, splashes, water.
    void UpdateScene(const Ogre::FrameEvent& event) override;
    // Every further window: the water and the waterfall for its camera.
    void PreUpdateScene(const Ogre::FrameEvent& event) override;
    // A new camera reaches the units' script (while they show) and both waters.
    bool SetCurrentCamera(Ogre::Camera* camera) override;
    void InitGrass() override;

    virtual void InitUnits();
    // The high water, then the low water.
    virtual void UpdateWater();
    // Any thread: hides every unit, or lets the script show them again.
    virtual void SetUnitsVisible(bool visible);

    bool UnitsVisible() const { return m_unitsVisible; }
    const std::vector<TUnitEntities>& GetUnitEntities() const { return m_unitEntities; }
    UnitController* GetUnitController() const { return m_unitController; }
    CShadowVolumes* GetShadowVolumes() const { return m_shadowVolumes.get(); }
    const ProjectedShadowPass* GetShadowPass() const { return m_shadowPass.get(); }
    const ProjectedShadowReceivers& GetShadowReceivers() const { return m_shadowReceivers; }
    const CRotationModifier& GetWheelRotation() const { return m_wheelRotation; }
    Ogre::Entity* GetWheelEntity() const { return m_wheelEntity; }
    const BoatRocking& GetBoat() const { return m_boat; }
    const Waterfall& GetWaterfall() const { return m_waterfall; }
    // 0 the high water, 1 the low water.
    const WatermillWater& GetWater(size_t index) const { return m_water.at(index); }
    const WaterParticleSystems& GetWaterParticles() const { return m_waterParticles; }
    const Walks::ValleySounds& GetSounds() const { return m_sounds; }

    // Scene file and variant, set by the scene after construction.
    std::string m_sceneFile;
    bool m_highGrassDetail = true;
    bool m_projectionShadowsEnabled = true;
    std::string m_waterParticlesPrefix = "WaterParticles";
    bool m_waterParticlesOneColour = false;
    std::string m_ambientSoundFile = "ambient_3.ogg";
    std::string m_waterfallSoundFile = "Waterfall2020.ogg";

protected:
    // The engine clock's last frame time; 0 before the clock exists.
    static float FrameTime();
    void InitBoat();
    void InitWheel();
    void UpdateWheel();
    void InitShadowVolumesControl();
    void InitProjectionShadows();
    void UpdateProjectionShadows();
    void InitWaterfalls();
    void InitWater();
    void InitWaterParticles();
    void HideUnderwaterNodes();
    // Render thread: hides the units, or tells the script the camera changed.
    void ApplyUnitsVisibility(bool visible);
    // The controller's units; none without a controller or a unit manager.
    static std::vector<CUnit*> UnitsOf(const UnitController* controller);
    // The unit with every entity below the parent of its entity's node (or
    // below that node, when it is the root's).
    static TUnitEntities RecordOf(CUnit* unit);
    // The unit's entity in the material of its kind, its accessories each in
    // a Phong material of their own.
    static void DressUnit(const TUnitEntities& record);

    Ogre::Entity* m_wheelEntity = nullptr;
    std::vector<Ogre::Entity*> m_wheelSideEntities;
    CRotationModifier m_wheelRotation;
    std::atomic<bool> m_unitsVisible{true};
    // Set by SetUnitsVisible, taken by the next frame.
    std::atomic<bool> m_unitsVisibilityChanged{false};
    std::vector<TUnitEntities> m_unitEntities;
    UnitController* m_unitController = nullptr;
    // Shared with the tuning links of its groups.
    std::shared_ptr<CShadowVolumes> m_shadowVolumes;
    std::unique_ptr<ProjectedShadowPass> m_shadowPass;
    ProjectedShadowReceivers m_shadowReceivers;
    Waterfall m_waterfall;
    std::array<WatermillWater, 2> m_water;
    WaterParticleSystems m_waterParticles;
    DebugLines m_waterParticleLines;
    BoatRocking m_boat;
    Walks::ValleySounds m_sounds;
};
