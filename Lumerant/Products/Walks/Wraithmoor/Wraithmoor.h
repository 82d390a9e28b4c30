#pragma once

#include "Walks/Wraithmoor/Countdown.h"
#include "Walks/Wraithmoor/PhysicsSystem.h"
#include "Walks/Wraithmoor/WindowsGlowSystem.h"

#include "Common/AnimationScripts/CObjectAnimation.h"
#include "Common/Figures/THeadModifier.h"
#include "Common/LMBaseApplication.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

class NodeObject;
class UnitController;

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
// in groups along two paths, and the woodland's Lua units. The options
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

protected:
    // The set-up steps, in the order InitScene runs them. The flames, leaf
    // falls, glow, fireflies, cauldron, steam and raven are not built yet.
    virtual void InitUnits();
    virtual void InitLeafFalls() {}
    virtual void InitGlow() {}
    virtual void InitFireflies() {}
    virtual void InitLiquid() {}
    virtual void InitSteam() {}
    virtual void InitRaven() {}
    virtual void InitFlames() {}
    virtual void InitWitches();
    virtual void InitSpiders();
    virtual void InitWindowsGlow();
    virtual void InitSkeletonAnimations();
    virtual void InitPhysics();
    // Told when the current camera differs from the one of the previous frame.
    virtual void OnCameraChanged(Ogre::Camera*) {}

    void UpdateSkeletons();
    void UpdateBabySpiders();

private:
    void AddBabySpider();
    void StartLegLoops();
    void SendBabySpider();

    bool m_enableUnits = true;
    std::unique_ptr<UnitController> m_unitController;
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
