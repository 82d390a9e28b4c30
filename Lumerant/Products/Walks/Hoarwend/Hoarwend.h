#pragma once

#include "Walks/Hoarwend/CSnowSparkles.h"
#include "Walks/Hoarwend/CSnowfallParticleSystem.h"
#include "Walks/Shared/WalkSoundGroups.h"

#include "Common/LMBaseApplication.h"

#include <memory>

class UnitController;

// The frosty walk: a snowy path between rimed trees under falling snow, two
// glittering snow surfaces (the carriers "Snowsparkle01", 4 x 4 blocks, and
// "Snowsparkle02", 2 x 2), the woodland's Lua units and its woodpeckers,
// cuckoo and birds. The options "EnableUnits", "EnableSnowSparkles",
// "EnableSnowfall" and "EnableSunRays" are on unless exactly "False". Set-up
// on the load thread, the frame hooks on the render thread.
class Hoarwend : public LMBaseApplication, public Walks::WalkSoundGroups
{
public:
    Hoarwend();
    ~Hoarwend() override;

    bool createScene() override;
    void InitSounds() override;
    std::vector<CRandomSoundGroup*> getSoundGroups() override;
    bool LoadScene() override;
    bool InitScene() override;
    void UpdateScene(const Ogre::FrameEvent& event) override;
    bool SetCurrentCamera(Ogre::Camera* camera) override;

    bool AreUnitsEnabled() const { return m_enableUnits; }
    bool AreSnowSparklesEnabled() const { return m_enableSnowSparkles; }
    bool IsSnowfallEnabled() const { return m_enableSnowfall; }
    // Whether the scene has the snow's emitter node, so that the snow falls.
    bool IsSnowfallStarted() const { return m_snowfallStarted; }
    UnitController* GetUnitController() const { return m_unitController.get(); }
    const Walks::CSnowSparkles& GetSparkles() const { return m_sparkles; }
    const Walks::CSnowSparkles& GetSparkles2() const { return m_sparkles2; }
    Walks::CSnowfallParticleSystem& GetSnowfall() { return m_snowfall; }

private:
    void InitSnowSparkles();
    void InitSnowfall();

    bool m_enableUnits = true;
    std::unique_ptr<UnitController> m_unitController;
    bool m_enableSnowSparkles = true;
    Walks::CSnowSparkles m_sparkles;
    Walks::CSnowSparkles m_sparkles2;
    bool m_enableSnowfall = true;
    bool m_snowfallStarted = false;
    Walks::CSnowfallParticleSystem m_snowfall;
};
