#pragma once

#include "Walks/Shared/LeafFallAreas.h"
#include "Walks/Wraithmoor/CRaven.h"
#include "Walks/Wraithmoor/Countdown.h"
#include "Walks/Wraithmoor/PhysicsSystem.h"
#include "Walks/Wraithmoor/WindowsGlowSystem.h"

#include "Common/AnimationScripts/CObjectAnimation.h"
#include "Common/Effects/CauldronLiquid.h"
#include "Common/Effects/Fireflies/CFireflies.h"
#include "Common/Effects/Steam/CSteamParticleSystem.h"
#include "Common/Figures/THeadModifier.h"
#include "Common/LMBaseApplication.h"

#include <CRandomSelector.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

class CGlow;
class NodeObject;
class UnitController;

namespace OgreBASS
{
class CSound;
}

namespace Wraithmoor3D
{
// A skeleton that rises from its grave (and the tombstone it lifts) when
// the camera comes within its trigger distance, once per approach.
struct TSkeletonInfo
{
    NodeObject* skeleton = nullptr;
    NodeObject* companion = nullptr;
    uint32_t riseStart = 80;
    uint32_t riseEnd = 160;
    bool triggered = false;
    float triggerDistance = 10000.0f;
};

// A small spider: its entity, its leg hub, the root of its cloned tree and
// its own copies of the two walk paths.
struct TBabySpiderInfo
{
    Ogre::Entity* entity = nullptr;
    NodeObject* hub = nullptr;
    Ogre::SceneNode* group = nullptr;
    NodeObject* walkPaths[2] = {nullptr, nullptr};
};
}

// The haunted night walk: chains swinging under rigid-body physics, house
// windows lit room by room with ghosts sliding past, witches and imps
// playing their scripts and turning their heads to a near camera, skeletons
// rising from their graves, big spiders on their webs and small ones running
// in groups along two paths, steam over the bubbling cauldron, flickering
// flames, falling leaves, glowing objects, fireflies, a raven that perches
// where the camera looks and flies off, and the woodland's Lua units; music,
// ambience, the cauldron and the torch, the raven's caw and one voice per
// rising skeleton sound in place. The options
// "EnableUnits" and "EnableSunRays" are on unless exactly "False". Set-up on
// the load thread, the frame hooks on the render thread.
class Wraithmoor : public LMBaseApplication
{
public:
    Wraithmoor();
    ~Wraithmoor() override;

    bool createScene() override;
    bool LoadScene() override;
    bool InitScene() override;
    void UpdateScene(const Ogre::FrameEvent& event) override;
    bool SetCurrentCamera(Ogre::Camera* camera) override;
    void postUpdateRenderTextures() override;
    void InitSounds() override;
    // The listener stands at the camera, facing where it looks, its top the camera's up.
    void updateSoundGroups() override;
    void setSoundsVolume(float volume) override;

    // The camera the scene saw last is one for the process; a new process
    // (or a test) starts without it.
    static void ForgetRememberedCamera();

    bool AreUnitsEnabled() const { return m_enableUnits; }
    UnitController* GetUnitController() const { return m_unitController.get(); }
    const std::deque<CObjectAnimation>& GetWitchAnimations() const { return m_witchAnimations; }
    const std::vector<THeadModifier>& GetHeadModifiers() const { return m_headModifiers; }
    const std::vector<Wraithmoor3D::TSkeletonInfo>& GetSkeletons() const { return m_skeletons; }
    const std::vector<Wraithmoor3D::TBabySpiderInfo>& GetBabySpiders() const { return m_babySpiders; }
    uint32_t GetSpidersLeftInGroup() const { return m_spidersLeftInGroup; }
    int GetSpiderPathIndex() const { return m_spiderPathIndex; }
    const Wraithmoor3D::WindowsGlowSystem& GetWindowsGlow() const { return m_windowsGlow; }
    const Wraithmoor3D::PhysicsSystem& GetPhysics() const { return m_physics; }
    const Walks::LeafFallAreas& GetLeafFalls() const { return m_leafFalls; }
    CGlow* GetGlow() const { return m_glow.get(); }
    const CFireflies& GetFireflies() const { return m_fireflies; }
    const CauldronLiquid& GetLiquid() const { return m_liquid; }
    const Wraithmoor3D::CSteamParticleSystem& GetSteam() const { return m_steam; }
    CRaven* GetRaven() const { return m_raven.get(); }
    const CRandomSelector<OgreBASS::CSound*>& GetSkeletonSounds() const { return m_skeletonSounds; }
    OgreBASS::CSound* GetCrowSound() const { return m_crowSound; }
    OgreBASS::CSound* GetCrowFlyAwaySound() const { return m_crowFlyAwaySound; }

protected:
    // The set-up steps, in the order InitScene runs them.
    virtual void InitUnits();
    virtual void InitLeafFalls();
    virtual void InitGlow();
    virtual void InitFireflies();
    virtual void InitLiquid();
    virtual void InitSteam();
    virtual void InitRaven();
    virtual void InitFlames();
    virtual void InitWitches();
    virtual void InitSpiders();
    virtual void InitWindowsGlow();
    virtual void InitSkeletonAnimations();
    virtual void InitPhysics();
    // Told when the current camera differs from the one of the previous frame.
    virtual void OnCameraChanged(Ogre::Camera* camera);

    void UpdateSkeletons();
    void UpdateBabySpiders();

private:
    void InitRavenParameters();
    void InitSoundRanges();
    void AddSkeletonVoice(NodeObject* skeleton);
    bool IsGlowReady() const;
    void UpdateRaven();
    void AddBabySpider();
    void StartLegLoops();
    void SendBabySpider();

    CRandomSelector<OgreBASS::CSound*> m_skeletonSounds;
    OgreBASS::CSound* m_crowSound = nullptr;
    OgreBASS::CSound* m_crowFlyAwaySound = nullptr;
    bool m_enableUnits = true;
    std::unique_ptr<UnitController> m_unitController;
    Walks::LeafFallAreas m_leafFalls;
    // Nothing switches these off; a glow that failed to start is skipped.
    bool m_enableGlow = true;
    std::unique_ptr<CGlow> m_glow;
    bool m_enableFireflies = true;
    CFireflies m_fireflies;
    CauldronLiquid m_liquid;
    bool m_enableSteam = true;
    Wraithmoor3D::CSteamParticleSystem m_steam;
    Ogre::TexturePtr m_steamTexture;
    std::unique_ptr<CRaven> m_raven;
    // A deque: the animation script's name map holds the entries' addresses.
    std::deque<CObjectAnimation> m_witchAnimations;
    std::vector<THeadModifier> m_headModifiers;
    std::vector<Wraithmoor3D::TSkeletonInfo> m_skeletons;
    std::vector<Wraithmoor3D::TBabySpiderInfo> m_babySpiders;
    float m_babySpiderMoveSpeed = 0.2f;
    float m_babySpiderAnimSpeed = 1.0f;
    float m_babySpiderScale = 1.0f;
    uint32_t m_spidersLeftInGroup = 0;
    int m_spiderPathIndex = 0;
    Wraithmoor3D::Countdown m_spiderTimer;
    Wraithmoor3D::Countdown m_groupTimer;
    Wraithmoor3D::WindowsGlowSystem m_windowsGlow;
    Wraithmoor3D::PhysicsSystem m_physics;
};
