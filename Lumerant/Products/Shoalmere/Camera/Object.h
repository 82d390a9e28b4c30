#pragma once

#include <LocalClock.h>

#include <OgrePrerequisites.h>
#include <OgreQuaternion.h>
#include <OgreVector.h>

namespace Shoalmere3D
{
// A node's pose: position and scale relative to its parent, orientation.
struct NodePose
{
    Ogre::Vector3 position = Ogre::Vector3::ZERO;
    Ogre::Quaternion orientation = Ogre::Quaternion::IDENTITY;
    Ogre::Vector3 scale = Ogre::Vector3::UNIT_SCALE;
};

// The scene node that carries one of the scene's cameras, with its path: the
// node animation named after the node followed by "_anim", when the scene
// has one with at least two keys. It samples the path at evenly spaced keys
// and plays it on the node with its own clock (engine seconds times the
// clock's speed). The camera control that made it starts a playback by
// setting the fields below and restarting the clock. Render thread.
class Object
{
public:
    explicit Object(Ogre::SceneNode* node);
    virtual ~Object() = default;

    // One playback step: the clock, the end or the next loop, and the node's
    // pose at the playback time.
    virtual void Update();

    // The path's pose at key index x the key interval; without a path the
    // node's initial pose.
    NodePose GetKeyFrame(unsigned int index) const;

    bool HasPath() const { return m_Animation != nullptr; }
    Ogre::SceneNode* GetNode() const { return m_Node; }
    Ogre::MovableObject* GetFirstObject() const { return m_FirstObject; }
    int GetKeyCount() const { return m_KeyCount; }
    float GetKeyInterval() const { return m_KeyInterval; }

    // The playback: its time is the clock's, its speed the clock's speed.
    LocalClock clock;
    bool playing = false;
    // Plays left after the current one; negative: without end.
    int loopCount = 0;
    float startTime = 0.0f;
    float endTime = 0.0f;

private:
    // The path's pose at a time of the animation: past its last key, the last key.
    NodePose PoseAt(float time) const;

    Ogre::SceneNode* m_Node;
    Ogre::Animation* m_Animation = nullptr;
    Ogre::NodeAnimationTrack* m_Track = nullptr;
    int m_KeyCount = 0;
    float m_KeyInterval = 0.0f;
    Ogre::MovableObject* m_FirstObject = nullptr;
};
}
