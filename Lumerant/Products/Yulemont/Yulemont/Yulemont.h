#pragma once

#include "Yulemont/Characters/DeerHerd.h"
#include "Yulemont/Characters/Walkers.h"
#include "Yulemont/Snowfall/CSnowfallParticleSystem.h"

#include "Common/Clock/ClockHands.h"
#include "Common/Shadows/ProjectedShadowReceivers.h"
#include "Common/SnowScenes/SnowSceneApplication.h"

#include <cstdint>
#include <memory>
#include <string>

class ProjectedShadowPass;

// A mountain village on a winter night: frozen water that mirrors the
// houses, a lit fir whose lamps follow its lightmap and glow, a clock showing
// local time, a turning windmill, chimney smoke, grazing deer and a sleigh, snow falling from a disk of
// sky, villagers walking the snow who fade in and out along their ways and
// cast soft shadows, music and birds. The options
// "EnableGlow" and "EnableIce" (both need the offscreen renderer),
// "EnableSmoke", "EnableSnowfall" and "EnableShadows" are on unless they read
// exactly "False". Set-up on the load thread; the frame hooks and the
// render-target callbacks on the render thread.
class Yulemont : public SnowSceneApplication
{
public:
    explicit Yulemont(bool createOffscreenRenderer = true);
    ~Yulemont() override;

    bool canPauseWhenStopped() override;
    void InitSounds() override;
    bool LoadScene() override;
    bool InitScene() override;
    void UpdateScene(const Ogre::FrameEvent& event) override;


    bool IsGlowEnabled() const;
    bool IsIceEnabled() const { return m_IceEnabled; }
    bool IsSmokeEnabled() const { return m_SmokeEnabled; }
    bool IsSnowfallEnabled() const { return m_SnowfallEnabled; }
    bool AreShadowsEnabled() const { return m_ShadowsEnabled; }

    Yulemont3D::CSnowfallParticleSystem& GetSnowfall() { return m_Snowfall; }
    const Yulemont3D::CSnowfallParticleSystem& GetSnowfall() const { return m_Snowfall; }
    const ClockHands& GetClockHands() const { return m_ClockHands; }
    const ProjectedShadowPass* GetShadowPass() const { return m_ShadowPass.get(); }
    const ProjectedShadowReceivers& GetShadowReceivers() const { return m_ShadowReceivers; }
    const Yulemont3D::DeerHerd& GetDeer() const { return m_Deer; }
    // Null until the scene is made.
    const Yulemont3D::Walkers* GetWalkers() const { return m_Walkers.get(); }

private:
    // Whether an option is on: anything but exactly "False", a missing one too.
    bool OptionOn(const std::string& name);
    void ReadOptions();
    void InitSnowfall();
    void InitIce();
    void InitUnits();
    void UpdateUnits();
    void InitGlow();
    void InitProjectionShadows();
    void InitSleighCharacter();
    void InitWindmill();
    void InitTwoSidedObjects();
    void InitLamps();
    void RenderProjectionShadows();

    bool m_SnowfallEnabled = true;
    Yulemont3D::CSnowfallParticleSystem m_Snowfall;
    bool m_SmokeEnabled = true;
    ClockHands m_ClockHands;
    bool m_GlowEnabled = true;
    bool m_IceEnabled = true;
    std::unique_ptr<Yulemont3D::Walkers> m_Walkers;
    bool m_ShadowsEnabled = true;
    std::unique_ptr<ProjectedShadowPass> m_ShadowPass;
    ProjectedShadowReceivers m_ShadowReceivers;
    std::vector<ProjectedShadowCaster> m_ShadowCasters;
    Yulemont3D::DeerHerd m_Deer;
    bool m_FirstUpdate = true;
};
