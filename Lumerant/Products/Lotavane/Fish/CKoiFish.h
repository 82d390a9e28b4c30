#pragma once

#include "Lotavane/Fish/FishSettings.h"

#include <memory>
#include <vector>

namespace Ogre
{
class Camera;
class SceneManager;
}

namespace Lotavane3D
{
class CAquaSystem;
class CAquaVolume;
class CFishGoalSelector;
class CFishPathPlanner;
class CFishSpeedControl;
class CFishWaveEmitter;

// One koi of the pond. Hidden, it plans a whole path (at most ten steps a
// frame) from outside the view to its goal and out again; once the path is
// accepted (free of other koi, mostly in view) and a skin is free, it swims
// the path at its goal's speed profile, then hides, frees its skin and
// plans the next. Its scene object poses and animates it; its wave emitter
// tells the pond where it touches the water. Frame thread only.
class CKoiFish
{
public:
    class CFishObjectControl;

    CKoiFish(CAquaVolume* volume, CFishGoalSelector* goalSelector, const Ogre::Vector3& size, unsigned int fishIndex,
             Ogre::SceneManager* sceneManager, CAquaSystem* skinPool, TFishWaveSource* waveSources);
    ~CKoiFish();
    CKoiFish(const CKoiFish&) = delete;
    CKoiFish& operator=(const CKoiFish&) = delete;

    void Update();
    void ChooseNextGoal();
    // Moves the koi into another volume seen by camera: frees its marks and
    // starts planning anew.
    void Activate(CAquaVolume* volume, Ogre::Camera* camera);

    CFishPathPlanner& Planner() { return *m_Planner; }
    CFishSpeedControl& SpeedControl() { return *m_SpeedControl; }
    CFishObjectControl& ObjectControl() { return *m_Object; }
    std::vector<TFishGoal>& Goals() { return m_Goals; }
    const TFishPose& Head() const { return m_Head; }
    float SwimDistance() const { return m_SwimDistance; }
    unsigned int Index() const { return m_FishIndex; }
    // Whether the koi is on its way along an accepted path (and shown).
    bool IsSwimming() const;

private:
    // Checks a path the planner finished: free of other koi, not mostly out of view.
    void AcceptPath();
    void StartOver();

    std::vector<TFishGoal> m_Goals;
    std::unique_ptr<CFishPathPlanner> m_Planner;
    std::unique_ptr<CFishSpeedControl> m_SpeedControl;
    std::unique_ptr<CFishObjectControl> m_Object;
    std::unique_ptr<CFishWaveEmitter> m_WaveEmitter;
    CFishGoalSelector* m_GoalSelector;
    TFishPose m_Head;
    float m_SwimDistance = 0.0f;
    Ogre::Vector3 m_Size;
    unsigned int m_FishIndex;
};
}
