#pragma once

#include "HeadRotationModifier.h"

#include <Common/Random/CRandomSelector.h>

// A head that looks at registered nodes: group 0 first, then (by chance)
// the low-priority group 2, then group 1, each node accepted only inside the
// view cone and distance range of the head; without an acceptable node it
// looks at random.
class TargetedHeadRotationModifier : public HeadRotationModifier
{
public:
    explicit TargetedHeadRotationModifier(Ogre::SceneNode* headNode);

    void ChooseNextTarget(Ogre::Node* head) override;
    Ogre::Vector3 GetTargetPosition() override;
    // Adds ".TargetAngleLimit" (degrees), ".TargetMinDistance",
    // ".TargetMaxDistance" and ".LowPriorityGroupProbability".
    void AddToTuningControl(TuningControl* control, const std::string& prefix) override;

    // Appends a look target to group 0 (primary), 1 (fallback) or 2 (low
    // priority); other groups are ignored.
    void AddTarget(int group, Ogre::SceneNode* node);

    // Whether a point lies within max distance (and not nearer than min) of
    // the head, inside the cone of the half-angle (degrees) around forward.
    static bool IsWithinView(const Ogre::Vector3& point, const Ogre::Vector3& head, const Ogre::Vector3& forward,
                             float angle, float minDistance, float maxDistance);

    Ogre::SceneNode* GetTargetNode() const { return m_TargetNode; }
    const CRandomSelector<Ogre::SceneNode*>& GetGroup(int group) const { return m_TargetGroups[group]; }

protected:
    // Up to ten picks of the group; every pick counts, accepted or not.
    Ogre::SceneNode* FindTarget(Ogre::Node* head, int group);
    // The choice of a target node by the groups' order, or a random look;
    // true when a node was found (the caller then draws the look time).
    bool ChooseTargetNode(Ogre::Node* head);

    CRandomSelector<Ogre::SceneNode*> m_TargetGroups[3];
    Ogre::SceneNode* m_TargetNode = nullptr;
    float m_TargetAngleLimit = 60.0f;
    float m_TargetMinDistance = 2.0f;
    float m_TargetMaxDistance = 20.0f;
    float m_LowPriorityThreshold = 0.7f;
};
