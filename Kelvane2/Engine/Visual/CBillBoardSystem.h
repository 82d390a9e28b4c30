#pragma once

#include <OgrePrerequisites.h>
#include <OgreQuaternion.h>

#include <cstdint>
#include <vector>

// Turns registered nodes toward a target node (normally the camera's node)
// every frame: fully (look-at), about their own z axis (upright sprites), or
// by rolling about their z axis to line up with the target's up direction,
// that roll faded in and out over a short transition. Nodes are not owned.
// The scene application owns one and calls Update once per frame on the
// render thread.
class CBillBoardSystem
{
public:
    enum Mode : int32_t
    {
        LookAt = 0,
        AboutZ = 1, // any mode other than 0 and 2 turns about z
        RollWithTargetUp = 2,
    };

    CBillBoardSystem();
    virtual ~CBillBoardSystem();

    // Registers a node with its present orientation; nothing for a null node
    // or target, a logged line for a node registered before.
    void Add(Ogre::Node* node, Ogre::Node* target, int32_t mode);
    // Every node faces this one from now on (the camera changed).
    void SetTarget(Ogre::Node* target);
    void Update();

    // The pace of the roll's transition.
    float m_Speed = 1.0f;
    // The share of the roll of RollWithTargetUp that is applied, and where it is heading.
    float m_TargetBlend = 1.0f;
    float m_CurrentBlend = 1.0f;
    // Seconds to cross the whole blend range at speed 1.
    float m_TransitionTime = 0.3f;

private:
    struct Entry
    {
        Ogre::Node* node;
        Ogre::Node* target;
        Ogre::Quaternion orientation;
        int32_t mode;
    };

    void StepBlend();
    static void LookAtTarget(const Entry& entry);
    void RollToTargetUp(const Entry& entry) const;
    static void TurnAboutZ(const Entry& entry);

    std::vector<Entry> m_Entries;
};
