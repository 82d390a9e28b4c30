#pragma once

#include <CTuningControlListener.h>
#include <LocalClock.h>
#include <ObjectModifier.h>

#include <OgrePrerequisites.h>
#include <OgreQuaternion.h>
#include <OgreVector.h>

#include <random>
#include <string>

// Turns a character's head toward random directions within horizontal and
// vertical limits: a look lasts a random time, then the head turns back and
// rests for a random time before the next look. The head node's world
// position and axes (X forward, Y up, Z side) define the directions; each
// frame the head turns a fixed fraction of the way (a per-frame speed). The
// base of the targeted classes; the scene owns the modifier, sets its
// parameters with AddToTuningControl and calls Modify on the head's node every
// frame on the render thread.
class HeadRotationModifier : public ObjectModifier, public CTuningControlListener
{
public:
    // The camera that camera-aware heads may look at; the scenes set it to
    // their current camera (null: none) and clear it when they end.
    static Ogre::Camera* TrackedCamera;

    // The head node must not be null.
    explicit HeadRotationModifier(Ogre::SceneNode* headNode);

    // Resets the node's and the head's orientation, then turns the node.
    void Modify(Ogre::Node* node) override;
    // Starts the next look.
    virtual void ChooseNextTarget(Ogre::Node* head);
    virtual Ogre::Vector3 GetTargetPosition();
    // Parameters under the prefix: ".MinLookTime", ".MaxLookTime",
    // ".NextTargetIntervalMin", ".NextTargetIntervalMax", ".RotationSpeedFactor",
    // ".HorizAngleLimit", ".VertAngleLimit" (degrees) and ".DrawDebugInfo".
    virtual void AddToTuningControl(TuningControl* control, const std::string& prefix);

    // The rotation that turns the head toward the target; exceeded when the
    // yaw or the pitch goes beyond its limit.
    Ogre::Quaternion TargetRotation(bool& exceeded);

    float GetLookCounter() const { return m_LookCounter; }
    const Ogre::Quaternion& GetCurrentRotation() const { return m_CurrentRotation; }

protected:
    // Seconds of engine time since the last step; counts the look down.
    void StepClock();
    // Starts the clock again from the engine's current time.
    void Resynchronise() { m_Clock.Restart(); }
    // The random look: a direction within the limits, a look time.
    void ChooseRandomLook();
    Ogre::Vector3 HeadPosition() const;
    Ogre::Vector3 HeadForward() const;

    Ogre::SceneNode* m_HeadNode;
    Ogre::Vector3 m_TargetPoint = Ogre::Vector3::ZERO;
    Ogre::Quaternion m_CurrentRotation = Ogre::Quaternion::IDENTITY;
    float m_MinLookTime = 3.0f;
    float m_MaxLookTime = 5.0f;
    float m_MinRestTime = 1.0f;
    float m_MaxRestTime = 3.0f;
    float m_RestTime = 0.0f;
    bool m_Looking = false;
    LocalClock m_Clock;
    // Positive while looking; between 0 and -rest time while resting.
    float m_LookCounter = 0.0f;
    float m_RotationSpeedFactor = 0.02f;
    float m_VertAngleLimit = 60.0f;
    float m_HorizAngleLimit = 80.0f;

private:
    std::normal_distribution<float> m_VerticalSpread{0.0f, 0.1f};
};
