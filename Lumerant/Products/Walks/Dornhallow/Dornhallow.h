#pragma once

#include "Common/Effects/ParticleLights/ParticleLights.h"
#include "Common/Effects/Snowfall/Snowfall.h"
#include "Common/Effects/Snowsparkles.h"
#include "Common/Effects/Waterfall.h"
#include "Common/Effects/WaterParticles/WaterParticleSystems.h"
#include "Common/LMBaseApplication.h"
#include "Common/Shadows/ProjectedShadowPass.h"
#include "Common/Shadows/ProjectedShadowReceivers.h"

#include <DebugLines.h>

#include <memory>
#include <vector>

class CStarrySky;
class UnitController;

// The snowy evening walk: a snow-covered path with lanterns (tunable lights,
// halos that fade with the fog, reflective metal and glass) and candle
// flames that flicker each at its own pace, a waterfall and a river with
// splashing drops, a starry sky, falling and glittering snow, and rabbits
// moved by Lua units, lit only by their own lights ("rabbit" in a light's
// name) and throwing soft shadows from "Camera_shadow_01" onto the objects
// of "shadowed.txt". Music, ambience and the water heard where it flows.
// After two to four ordinary camera changes the tenth camera group comes up.
// Set-up on the load thread, the frame hooks on the render thread.
class Dornhallow : public LMBaseApplication, public ParticleLights, public Snowfall, public Snowsparkles
{
public:
    // Light flags: the rabbits' lights and all others.
    static constexpr uint32_t kRabbitLights = 1;
    static constexpr uint32_t kSceneLights = 2;

    Dornhallow();
    ~Dornhallow() override;

    bool createScene() override;
    void InitSounds() override;
    bool LoadScene() override;
    bool InitScene() override;
    void UpdateScene(const Ogre::FrameEvent& event) override;
    void PreUpdateScene(const Ogre::FrameEvent& event) override;
    bool SetCurrentCamera(Ogre::Camera* camera) override;

    // The candle flames "bb_Candle_flame.*" of any scene: each its own
    // material, start frame and rate ("Flames.FPS_From" .. "Flames.FPS_To").
    static void InitFlames(LMBaseApplication& app);

    const Waterfall& GetWaterfall() const { return m_Waterfall; }
    const WaterParticleSystems& GetWaterParticles() const { return m_WaterParticles; }
    const CStarrySky* GetStarrySky() const { return m_StarrySky.get(); }
    UnitController* GetUnitController() const { return m_UnitController.get(); }
    ProjectedShadowPass* GetShadowPass() const { return m_ShadowPass.get(); }
    const ProjectedShadowReceivers& GetShadowReceivers() const { return m_ShadowReceivers; }
    const std::vector<Ogre::Entity*>& GetShadowCasters() const { return m_ShadowCasters; }

protected:
    void InitLightParameters();
    void InitHalos();
    void InitWaterfall();
    void InitWaterParticles();
    void InitStarrySky();
    void InitEnvSpecObjects();
    void InitUnits();
    void InitProjectionShadows();
    void RenderProjectionShadows();

private:
    // "fresnelParams" of the lantern materials matching the pattern, made
    // from the template, tuned under the prefix.
    void InitLanternMaterials(const std::string& pattern, const std::string& source, const std::string& prefix,
                              bool glass);
    // Lighting off on the first pass of every material known now.
    static void SwitchLightingOff();

    Waterfall m_Waterfall;
    WaterParticleSystems m_WaterParticles;
    DebugLines m_WaterParticleLines;
    std::unique_ptr<CStarrySky> m_StarrySky;
    bool m_UnitsEnabled = true;
    std::unique_ptr<UnitController> m_UnitController;
    bool m_ProjectionShadowsEnabled = true;
    std::unique_ptr<ProjectedShadowPass> m_ShadowPass;
    ProjectedShadowReceivers m_ShadowReceivers;
    std::vector<Ogre::Entity*> m_ShadowCasters;
};
