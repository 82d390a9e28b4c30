#pragma once

#include <CRandomSelector.h>
#include <CTimedModifier.h>
#include <CTuningControlListener.h>

#include <OgrePrerequisites.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

// Plays the perched raven's one keyframe animation in clips: one clip at a
// time, then a pause of "<prefix>WaitFrom" to "<prefix>WaitTo" seconds of
// engine time (drawn anew for every pause), then the least played clip that
// is not the last one. The clips are frame ranges of an animation of 180
// frames. m_onFirstClip runs whenever clip 0 starts (the scene croaks then).
// Set up on the load thread (SetRavenObject, AddAnimation, AddToTuningControl,
// then the callback); Update once a frame on the render thread. The entity
// and its animation state belong to the scene.
class CSimpleRavenAnimation : public CTuningControlListener
{
public:
    CSimpleRavenAnimation();

    // The raven and its first animation state by name (none when it has no
    // animation), looping off and not yet enabled.
    void SetRavenObject(Ogre::Entity* entity);
    // Appends the clip of frames start to end; logs an error and adds nothing without a raven.
    void AddAnimation(int startFrame, int endFrame);
    // Links prefix + "WaitFrom" and prefix + "WaitTo" to the pause range; a
    // change draws a new pause at once.
    void AddToTuningControl(TuningControl* tuning, const std::string& prefix);
    // Once a frame: plays the clip on, or counts the pause down and starts the next clip.
    void Update();

    std::function<void()> m_onFirstClip;

    // Read by tests.
    bool IsWaiting() const { return m_waiting; }
    int CurrentClip() const { return m_currentClip; }
    // Seconds of the pause still to wait (negative once it is over).
    float PauseLeft() const { return m_waitTimer.m_Clock.elapsed; }
    const std::vector<std::pair<float, float>>& Clips() const { return m_clips; }
    Ogre::AnimationState* GetAnimationState() const { return m_animationState; }

private:
    // A new pause between m_waitFrom and m_waitTo, counted from now.
    void StartPause();

    CRandomSelector<int> m_animationSelector;
    // Start and end of each clip in seconds of the animation.
    std::vector<std::pair<float, float>> m_clips;
    int m_currentClip = -1;
    // Counts down: its reading is minus the time waited past the pause.
    CTimedModifier m_waitTimer;
    Ogre::Entity* m_ravenEntity = nullptr;
    Ogre::AnimationState* m_animationState = nullptr;
    float m_waitFrom = 0.0f;
    float m_waitTo = 0.0f;
    bool m_waiting = true;
};
