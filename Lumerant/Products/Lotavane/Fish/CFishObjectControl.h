#pragma once

#include "Lotavane/Fish/CFishBodyModifier.h"
#include "Lotavane/Fish/CFishPathPlanner.h"
#include "Lotavane/Fish/CFishTrajectoryFunctor.h"
#include "Lotavane/Fish/CKoiFish.h"
#include "Lotavane/Fish/CRandomRotationModifier.h"
#include "Lotavane/Fish/FishSettings.h"
#include "Lotavane/Fish/Object.h"

#include <LocalClock.h>

#include <OgreGpuProgramParams.h>
#include <OgreMaterial.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace Ogre
{
class Entity;
class SceneNode;
}

namespace Lotavane3D
{
// The straight line through the two samples of table (spread evenly over
// [a, b]) around x; one sample is a constant, none is 0.
float EvaluateFishCurve(float a, float b, const std::vector<float>& table, float x);

// Takes a koi body's skeleton out of OGRE's skeleton manager, where it would
// outlive the scene and keep the units scene from loading again.
void ForgetKoiSkeleton(Ogre::Entity* body);

// The visible koi: its nodes, body, eyes and bones taken from the units
// scene ("Fish%02i_Dummy01", "_body01", "_eye01", "_eye02", "_Bone02".."10",
// jaw, gill and fin bones), its own copies of the koi materials with a skin
// from the aqua system's pool, and each frame its pose on the path, its roll
// at the surface, the bending of its body, the speed of its jaw, gill and fin
// animations and its eye glances. Frame thread only.
class CKoiFish::CFishObjectControl
{
public:
    CFishObjectControl(Ogre::SceneManager* sceneManager, unsigned int fishIndex, CFishPathPlanner& planner,
                       CFishSpeedControl& speedControl, CAquaSystem* skinPool);
    ~CFishObjectControl();
    CFishObjectControl(const CFishObjectControl&) = delete;
    CFishObjectControl& operator=(const CFishObjectControl&) = delete;

    // A new skin and new roll targets for the next path; false without a free skin.
    bool NewPath();
    bool ChooseSkin();
    void ApplyMaterialParameters();
    void SetEnvironmentTexture(const std::string& texture);
    // Poses and animates the koi at swim distance x.
    void Update(float x);
    void SetVisible(bool visible);
    // Writes "depthBias" (bias, 0, 0, 0) into each material that has it.
    void SetDepthBias(float bias);

    bool HasSkin() const { return !m_Skin.empty(); }
    const std::string& Skin() const { return m_Skin; }
    bool TouchPulse() const { return m_TouchPulse; }
    float Roll() const { return m_Roll; }
    float RollTarget(int i) const { return m_RollTargets[i]; }
    float BodyWaveSpeed() const { return m_BodyModifier->waveSpeed; }
    const TFishPose& Head() const { return m_Head; }
    Ogre::Entity* Body() const { return m_Body; }
    Ogre::SceneNode* Root() const { return m_Root; }
    Ogre::SceneNode* Eye(int i) const { return m_Eyes[i]; }
    CFishBodyModifier& BodyModifier() { return *m_BodyModifier; }
    const std::vector<Ogre::Node*>& BodyBones() const { return m_BodyBones; }
    const std::vector<std::unique_ptr<Object>>& Players() const { return m_Players; }
    const Ogre::MaterialPtr& Material(int i) const { return m_Materials[i]; }

    TFishAnimationSettings animation;
    TFishMaterialSettings materials;
    Ogre::Camera* camera = nullptr;

private:
    void InitMaterials(const std::string& baseName);
    void InitBones(Ogre::SceneManager* sceneManager, unsigned int fishIndex);
    void ReturnSkin();
    void UpdateRoll(const CFishPathPlanner::TGoalWeight& at, float stayProgress, float x, float dt);

    LocalClock m_Clock;
    float m_Roll = 0.0f;
    float m_RollTargets[2] = {0.0f, 0.0f};
    CAquaSystem* m_SkinPool;
    CFishPathPlanner& m_Planner;
    CFishSpeedControl& m_SpeedControl;
    Ogre::SceneNode* m_Root = nullptr;
    Ogre::SceneNode* m_BodyDummy = nullptr;
    Ogre::Entity* m_Body = nullptr;
    // Body, second body part, eyes.
    std::array<Ogre::MaterialPtr, 3> m_Materials;
    std::unique_ptr<CFishTrajectoryFunctor> m_Functor;
    std::unique_ptr<CFishBodyModifier> m_BodyModifier;
    CRandomRotationModifier m_EyeModifier;
    // Jaw and gill players, then the tail fins, then the pectoral and ventral fins.
    std::vector<std::unique_ptr<Object>> m_Players;
    size_t m_JawAndGills = 0;
    size_t m_TailFins = 0;
    std::vector<Ogre::Node*> m_BodyBones;
    Ogre::Vector3 m_BodyOffset = Ogre::Vector3::ZERO;
    Ogre::SceneNode* m_Eyes[2] = {nullptr, nullptr};
    TFishPose m_Head;
    bool m_TouchPulse = false;
    bool m_TouchState = false;
    std::array<Ogre::GpuProgramParametersSharedPtr, 3> m_DepthBias;
    std::string m_Skin;
};
}
