#pragma once

#include <OgrePrerequisites.h>

namespace Pellucine3D
{
// One scene node that plays the node animation stored under its name
// followed by "_anim", on the engine clock, when its owner starts a play.
// Without such an animation the object has length 0 and never moves.
class Object
{
public:
    // A null scene manager means the engine's first one.
    Object(Ogre::SceneNode* node, Ogre::SceneManager* sceneManager);
    virtual ~Object() = default;

    // Advances the playing animation and poses the node; at the end time a
    // play that is the last one stops exactly on the end pose.
    virtual void Update();

    // One play from the start to the animation's end.
    void StartPlay();

    // The animation's length in seconds, 0 without animation.
    float Length() const;
    bool IsPlaying() const { return m_Playing; }
    Ogre::SceneNode* Node() const { return m_Node; }
    // The first object attached to the node (null without one): its
    // visibility tells whether the panel is seen.
    Ogre::MovableObject* FirstObject() const { return m_FirstObject; }

    // Plays left: 1 and 0 play once, a negative count repeats until the
    // owner stops the play.
    int m_PlaysLeft = 0;
    float m_LoopStart = 0.0f;
    float m_EndTime = 0.0f;
    float m_Speed = 1.0f;

private:
    static float GlobalTime();

    Ogre::SceneNode* m_Node;
    float m_LastTime = 0.0f;
    float m_Time = 0.0f;
    bool m_Started = false;
    Ogre::Animation* m_Animation = nullptr;
    Ogre::NodeAnimationTrack* m_Track = nullptr;
    bool m_Playing = false;
    int m_KeyFrameCount = 0;
    float m_KeyFrameStep = 0.0f;
    Ogre::SceneNode* m_AnimatedNode = nullptr;
    Ogre::SceneManager* m_SceneManager = nullptr;
    Ogre::MovableObject* m_FirstObject = nullptr;
};
}
