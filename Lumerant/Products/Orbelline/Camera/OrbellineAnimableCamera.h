#pragma once

#include "Orbelline/Navigation/OrbellineCamera.h"

#include <LocalClock.h>

namespace Orbelline3D
{
// A globe camera that runs one timed animation at a time on a clock of its
// own. The kind numbers the animation (0: none; the other values belong to
// the derived camera). Angles become durations by one rule that every globe
// camera's transitions share. Render thread.
class COrbellineAnimableCamera : public COrbellineCamera
{
public:
    COrbellineAnimableCamera(Ogre::Camera* camera, TuningControl* tuning);

    // Ends a running animation, then lets go of the Ogre camera.
    void Deactivate() override;

    virtual void StopAnimation();
    // The duration of a turn by this rotation's angle.
    virtual float GetAnimationDuration(const Ogre::Quaternion& rotation);
    // |angle| x 2/pi seconds (a quarter turn in 1 s), within 0.3 to 2 s.
    virtual float GetAnimationDuration(float angle);

    // The share of the running animation done: 1 when none runs or its
    // duration is 0; above 1 once the duration has passed (the owner ends it).
    float GetAnimationProgress();

    int GetAnimationKind() const { return m_AnimationKind; }
    float GetRunningDuration() const { return m_AnimationDuration; }
    // The point the last animated look-at (kind 1, the fly-to) heads for;
    // zero before the first.
    const Ogre::Vector3& GetFlyToTarget() const { return m_FlyToTarget; }

protected:
    // True while the Ogre camera hangs on this controller's node.
    bool IsCameraAttached() const;
    // Starts animation kind now, for duration seconds of the animation clock.
    void StartAnimation(int kind, float duration);

    LocalClock m_AnimationClock;
    int m_AnimationKind = 0;
    float m_AnimationDuration = 0.0f;
    float m_AnimationStart = 0.0f;
    Ogre::Vector3 m_FlyToTarget = Ogre::Vector3::ZERO;
};
}
