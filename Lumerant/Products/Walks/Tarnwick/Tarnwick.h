#pragma once

#include "Walks/Shared/LeafFallAreas.h"
#include "Walks/Shared/WalkSoundGroups.h"

#include "Common/LMBaseApplication.h"

#include <memory>

class CGlow;
class UnitController;

// A walk through a wooded valley: leaves falling per area, wildlife moved
// by the Lua units, a glowing sky, music, an ambient loop, a river and
// woodpeckers, a cuckoo, birds and crickets calling at random places. The
// options "EnableUnits" and "EnableSunRays" are on unless exactly "False".
// The first walk scene: the others keep its order of set-up (options,
// the framework's createScene, then their own steps). Set-up on the load
// thread, the frame hooks on the render thread.
class Tarnwick : public LMBaseApplication, public Walks::WalkSoundGroups
{
public:
    Tarnwick();
    ~Tarnwick() override;

    bool createScene() override;
    void postUpdateRenderTextures() override;
    void InitSounds() override;
    std::vector<CRandomSoundGroup*> getSoundGroups() override;
    bool LoadScene() override;
    bool InitScene() override;
    void UpdateScene(const Ogre::FrameEvent& event) override;
    bool SetCurrentCamera(Ogre::Camera* camera) override;

    // Whether the units move each frame (the option, then "Units.Enable").
    bool AreUnitsEnabled() const { return m_enableUnits; }
    UnitController* GetUnitController() const { return m_unitController.get(); }
    const Walks::LeafFallAreas& GetLeafFalls() const { return m_leafFalls; }
    CGlow* GetGlow() const { return m_glow.get(); }

private:
    void InitGlow();
    bool IsGlowReady() const;

    bool m_enableUnits = true;
    std::unique_ptr<UnitController> m_unitController;
    Walks::LeafFallAreas m_leafFalls;
    // Nothing switches the glow off; a glow that failed to start is skipped.
    bool m_enableGlow = true;
    std::unique_ptr<CGlow> m_glow;
};
