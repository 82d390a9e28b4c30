#pragma once

#include <CTimedModifier.h>

namespace Ogre
{
class Animation;
class Node;
class NodeAnimationTrack;
class SceneManager;
}

namespace Lotavane3D
{
// Plays the node animation of one bone (the scene's "<bone>_anim") on that
// bone: loops it between the loop start and the end time a number of times
// (negative: for ever) at the clock's speed. Inert when the bone has no
// animation. The owner starts it (Start) and updates it once a frame.
class Object : public CTimedModifier
{
public:
    Object(Ogre::Node* bone, Ogre::SceneManager* sceneManager);
    virtual ~Object() = default;

    // Plays the whole animation loopCount times from now, at speed 1.
    void Start(int loopCount);
    virtual void Update();

    bool HasAnimation() const { return m_Animation != nullptr; }
    bool IsPlaying() const { return m_Playing; }
    Ogre::Animation* Animation() const { return m_Animation; }

    int loopCount = 0;
    float loopStart = 0.0f;
    float endTime = 0.0f;

private:
    Ogre::Node* m_Node;
    Ogre::Animation* m_Animation = nullptr;
    Ogre::NodeAnimationTrack* m_Track = nullptr;
    bool m_Playing = false;
};
}
