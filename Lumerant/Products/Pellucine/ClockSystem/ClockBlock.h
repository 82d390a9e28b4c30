#pragma once

#include "Pellucine/ClockSystem/BlockMotion.h"

#include <CRandomSelector.h>

#include <OgrePrerequisites.h>

#include <atomic>
#include <functional>
#include <unordered_map>

namespace Pellucine3D
{
// How far a candidate block reaches above and below its position along z.
struct NodeExtent
{
    float above = 0.0f;
    float below = 0.0f;
};
using NodeExtents = std::unordered_map<Ogre::SceneNode*, NodeExtent>;
// Told when a block starts to move (true) and when its move arrives (false).
using MoveCallback = std::function<void(Ogre::SceneNode*, bool moving)>;

// One position of the desk (hour, minute or second): it shows one of its
// candidate blocks at rest z and switches to another in three moves: the
// incoming block arrives beside the shown one, the shown one leaves, the
// incoming one settles at rest z.
class ClockBlock
{
public:
    // Idle, or one of the three moves of a switch.
    enum State
    {
        Idle = -1,
        Arriving = 0,
        Leaving = 1,
        Settling = 2,
    };

    explicit ClockBlock(const NodeExtents& extents);

    // The two other positions, whose shown faces a switch avoids.
    void SetOthers(ClockBlock* first, ClockBlock* second);

    // Schedules a slide to the candidate at index (-1: a pick); direction
    // true: the incoming block comes from above. A block without a shown
    // candidate shows it at once.
    void RequestSwitch(bool direction, int index);
    // Shows the candidate at index (-1: a pick) at once.
    void SwitchImmediately(int index);
    // Takes the node out of the candidates. A switch asked for or under way
    // keeps its target: its index follows when an earlier candidate goes.
    // True when the target itself went: the switch is dropped and is to be
    // asked again.
    bool RemoveCandidate(Ogre::SceneNode* node);
    void Update();

    bool IsBusy() const { return m_State != Idle; }
    // The candidate index this block shows, or is about to show.
    int ShownOrTargetIndex() const;
    int CandidateIndex(Ogre::SceneNode* node) const;

    CRandomSelector<Ogre::SceneNode*> m_Candidates;
    float m_RestZ = 0.0f;
    float m_HighPoint = 0.0f;
    float m_LowPoint = 0.0f;
    float m_BlockRange = 0.0f;
    float m_MoveSpeedFrom = 0.0f;
    float m_MoveSpeedTo = 0.0f;
    int m_State = Idle;
    Ogre::SceneNode* m_CurrentNode = nullptr;
    Ogre::SceneNode* m_NextNode = nullptr;
    bool m_ArrivalReported = false;
    bool m_SwitchPending = false;
    bool m_Direction = false;
    int m_TargetIndex = -1;
    BlockMotion m_Motion;
    MoveCallback m_MoveCallback;
    // Set with the system's hold.
    std::atomic<bool> m_Hold{false};

private:
    // Steps 1 to 3 of a request: false when nothing is to be done.
    bool PrepareSwitch(int& index);
    void ExcludeOthers();
    void StartMove(Ogre::SceneNode* target);
    void Show(Ogre::SceneNode* node, float z);

    const NodeExtents& m_Extents;
    ClockBlock* m_Others[2] = {nullptr, nullptr};
};
}
