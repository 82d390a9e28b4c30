#pragma once

#include "Yulemont/Characters/DeerHerd.h"
#include "Yulemont/Characters/Walkers.h"
#include "Yulemont/Snowfall/CSnowfallParticleSystem.h"

#include "Common/Clock/ClockHands.h"
#include "Common/LMBaseApplication.h"
#include "Common/Shadows/ProjectedShadowReceivers.h"
#include "Common/SnowScenes/FirLamps.h"

#include <OgreRenderTargetListener.h>

#include <cstdint>
#include <memory>
#include <string>

class PlanarIceReflection;
class ProjectedShadowPass;
class WindowGlows;

// A mountain village on a winter night: frozen water that mirrors the
// houses, a lit fir whose lamps follow its lightmap and glow, a clock showing
// local time, a turning windmill, chimney smoke, grazing deer and a sleigh, snow falling from a disk of
// sky, villagers walking the snow who fade in and out along their ways and
// cast soft shadows, music and birds. The options
// "EnableGlow" and "EnableIce" (both need the offscreen renderer),
// "EnableSmoke", "EnableSnowfall" and "EnableShadows" are on unless they read
// exactly "False". Set-up on the load thread; the frame hooks and the
// render-target callbacks on the render thread.
class Yulemont : public LMBaseApplication, public Ogre::RenderTargetListener
{
public:
    explicit Yulemont(bool createOffscreenRenderer = true);
    ~Yulemont() override;

    bool canPauseWhenStopped() override;
    bool selectWindow(unsigned long nativeWindow) override;
    void postUpdateRenderTextures() override;
    void onWindowRemoved(WindowRecord* record) override;
    void onWindowAdded(WindowRecord* record) override;
    void InitSounds() override;
    bool LoadScene() override;
    bool InitScene() override;
    void UpdateScene(const Ogre::FrameEvent& event) override;
    bool SetCurrentCamera(Ogre::Camera* camera) override;

    void preRenderTargetUpdate(const Ogre::RenderTargetEvent& event) override;
    void postRenderTargetUpdate(const Ogre::RenderTargetEvent& event) override;

    bool IsGlowEnabled() const;
    bool IsIceEnabled() const { return m_IceEnabled; }
    bool IsSmokeEnabled() const { return m_SmokeEnabled; }
    bool IsSnowfallEnabled() const { return m_SnowfallEnabled; }
    bool AreShadowsEnabled() const { return m_ShadowsEnabled; }
    uint32_t GetGlowFlag() const { return m_GlowFlag; }

    Yulemont3D::CSnowfallParticleSystem& GetSnowfall() { return m_Snowfall; }
    const Yulemont3D::CSnowfallParticleSystem& GetSnowfall() const { return m_Snowfall; }
    const FirLamps& GetFirLamps() const { return m_FirLamps; }
    const ClockHands& GetClockHands() const { return m_ClockHands; }
    const WindowGlows* GetGlows() const { return m_Glows.get(); }
    const PlanarIceReflection* GetIce() const { return m_Ice.get(); }
    const ProjectedShadowPass* GetShadowPass() const { return m_ShadowPass.get(); }
    const ProjectedShadowReceivers& GetShadowReceivers() const { return m_ShadowReceivers; }
    const Yulemont3D::DeerHerd& GetDeer() const { return m_Deer; }
    // Null until the scene is made.
    const Yulemont3D::Walkers* GetWalkers() const { return m_Walkers.get(); }

private:
    // The camera the scene is shown with.
    Ogre::Camera* SceneCamera() const;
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
    void InitRedStar();
    void InitLamps();
    void RenderProjectionShadows();

    bool m_SnowfallEnabled = true;
    Yulemont3D::CSnowfallParticleSystem m_Snowfall;
    bool m_SmokeEnabled = true;
    FirLamps m_FirLamps;
    ClockHands m_ClockHands;
    bool m_GlowEnabled = true;
    uint32_t m_GlowFlag = 0;
    std::unique_ptr<WindowGlows> m_Glows;
    bool m_IceEnabled = true;
    std::unique_ptr<PlanarIceReflection> m_Ice;
    std::unique_ptr<Yulemont3D::Walkers> m_Walkers;
    bool m_ShadowsEnabled = true;
    std::unique_ptr<ProjectedShadowPass> m_ShadowPass;
    ProjectedShadowReceivers m_ShadowReceivers;
    std::vector<ProjectedShadowCaster> m_ShadowCasters;
    Yulemont3D::DeerHerd m_Deer;
    bool m_FirstUpdate = true;
};
