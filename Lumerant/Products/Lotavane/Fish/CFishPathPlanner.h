#pragma once

#include "Lotavane/Fish/CFishPath.h"
#include "Lotavane/Fish/FishSettings.h"

#include <utility>
#include <vector>

namespace Ogre
{
class Camera;
}

namespace Lotavane3D
{
class CAquaVolume;

// Plans one koi's path, step by step while the koi is hidden: from outside
// the camera's visible rectangle to each goal (approach, then stay for a
// length of path) and out of the rectangle again, every step a free heading
// of the aqua volume. Keeps the lengths of the phases so that the swimming
// koi knows which goal it is at. Frame thread only.
class CFishPathPlanner
{
public:
    struct TPhase
    {
        int goal = 0;
        bool stay = false;
    };
    struct TGoalWeight
    {
        const TFishGoal* goal = nullptr;
        float weight = 0.0f;
    };

    CFishPathPlanner(std::vector<TFishGoal>& goals, const Ogre::Vector3& size, unsigned int fishIndex);

    void Reset();
    void ExtendPath();
    bool FindStartPoint(Ogre::Vector3& point) const;
    bool IsInVisibleRect(const Ogre::Vector3& point) const;
    // The path's pose at a distance, the heading tilted by the goal's climb bias.
    TFishPose GetPathPoint(float distance, bool smooth);
    // Marks (or frees) the fish box at every sample of the path.
    void MarkPath(bool mark);
    Ogre::Vector3 PickTarget();
    bool IsTargetAttained() const;
    float GetPhaseDistance() const;
    TPhase GetPhaseAt(float distance) const;
    float GetPhaseProgress(float distance, bool includeApproach) const;
    TGoalWeight GetGoalAt(float distance, bool smooth) const;

    float GetLength(int goal, bool stay) const;
    bool IsLengthSet(int goal, bool stay) const;
    void SetLength(int goal, bool stay, float length);

    bool IsReady() const { return m_Ready; }
    void SetReady(bool ready) { m_Ready = ready; }
    CFishPath& Path() { return m_Path; }
    const TPhase& Phase() const { return m_Phase; }
    const Ogre::Vector3& Size() const { return m_Size; }
    float Pivot() const { return m_Pivot; }

    TFishTrajectorySettings trajectory;
    Ogre::Camera* camera = nullptr;
    CAquaVolume* volume = nullptr;
    float maxWanderLength = 5000.0f;

private:
    const TFishGoal* CurrentGoal() const;
    void NextGoal();
    // Walks the phases in order with their start distances and lengths
    // (unset lengths count 0) until visit answers true; false when none did.
    template <typename Visit>
    bool WalkPhases(Visit visit) const;

    std::vector<TFishGoal>& m_Goals;
    std::vector<std::pair<float, float>> m_Lengths;
    CFishPath m_Path;
    TPhase m_Phase;
    Ogre::Vector3 m_Target = Ogre::Vector3::ZERO;
    Ogre::Vector3 m_Size;
    float m_Pivot = 0.2f;
    unsigned int m_FishIndex;
    bool m_Ready = false;
    int m_LastGoalType = -1;
    Ogre::Vector3 m_LastGoalTarget = Ogre::Vector3::ZERO;
};
}
