#pragma once

#include "Object.h"

#include <functional>

// The scene object of a scene node: plays the node animation that the scene
// file gave the node (the scene manager's "<node>_anim"), and drives the bone
// that the node stands for, when it stands for one.
class NodeObject : public Object
{
public:
    // Takes the node's current transform as the object's pose.
    NodeObject(Ogre::SceneManager* sceneManager, Ogre::SceneNode* node);

    void Update() override;
    const std::string& GetName() const override;
    void SetAnimationSpeed(float speed, bool recursive) override;
    bool IsAnimationStarted(bool recursive) const override;
    bool HasAnimation() const override { return m_Animation != nullptr; }
    // An end of 0 plays to the last key frame.
    void StartAnimation(uint32_t startMs, uint32_t endMs, float offsetMs, float speed, int32_t loops, bool recursive,
                        bool rewindOnFinish) override;
    void StopAnimation() override;
    void SetStartAnimationFromParent(bool value, bool recursive) override;
    const Ogre::Vector3& GetWorldPosition() const override;
    const Ogre::Vector3& GetPosition() const override;
    void SetVisible(bool visible) override;

    // As StartAnimation, but the node first moves from its current pose into the
    // range's first frame over blendSeconds of local time.
    void StartAnimationBlended(uint32_t startMs, uint32_t endMs, float offsetMs, float speed, float blendSeconds,
                               int32_t loops, bool recursive, bool rewindOnFinish);

    // Finds the node's animation and its time range in the node's data; a
    // missing or mistyped "AnimStartTime" or "AnimEndTime" throws std::bad_cast.
    void LoadAnimation();
    // Binds the bone named by the node's "BoneName" in the skeleton of the
    // entity named by its "EntityName".
    void InitBone();

    Ogre::SceneNode* GetNode() const { return m_Node; }
    Ogre::Bone* GetBone() const { return m_Bone; }

private:
    // Sets what every start sets; false when there is nothing to play.
    bool BeginAnimation(uint32_t startMs, uint32_t endMs, float offsetMs, float speed, int32_t loops,
                        bool rewindOnFinish);
    // The objects of the child nodes, in child order.
    void ForEachChild(const std::function<void(NodeObject*)>& action) const;
    // The objects of the entities attached to the node.
    void ForEachEntity(const std::function<void(Object*)>& action) const;
    // Sets the current pose to the track's pose at the animation position.
    void TakeTrackPose(float position);
    void TakeKeyFrame(const Ogre::TransformKeyFrame& frame);
    // Moves the current pose from the blend start pose towards itself by the blend's progress.
    void BlendPose();
    void ApplyPose();

    Ogre::SceneNode* m_Node;
    Ogre::Bone* m_Bone = nullptr;
    Ogre::Vector3 m_CurrentScale;
    Ogre::Vector3 m_CurrentPosition;
    Ogre::Quaternion m_CurrentOrientation;
    Ogre::Animation* m_Animation = nullptr;
    Ogre::NodeAnimationTrack* m_Track = nullptr;
};
