#pragma once

#include <CTuningControlListener.h>
#include <LocalClock.h>
#include <ObjectModifier.h>

#include <OgrePrerequisites.h>
#include <OgreVector.h>

#include <functional>
#include <string>

// Turns an object (a skull, a head bone) to face the camera while the camera
// is near and in front of it: after a random wait with the camera in range it
// turns toward it at the angle speed, holds for a random look time and turns
// back; with "look several times" the cycle repeats while the camera stays.
// The look axis is turned onto the camera; the side axis stays level with the
// world's up axis (+Z). The owner sets the camera and calls Modify every
// frame after the node's animation has set its pose (the modifier adds to the
// local orientation). Render thread.
class CRotateToCameraModifier : public ObjectModifier, public CTuningControlListener
{
public:
    // Both axes in the node's local space.
    CRotateToCameraModifier(const Ogre::Vector3& lookAxis, const Ogre::Vector3& sideAxis);

    void Modify(Ogre::Node* node) override;

    // Parameters under the prefix: ".CameraDistance" (world units),
    // ".AngleSpeed" (degrees per second), ".ViewAngle" (degrees),
    // ".WaitTimeMin", ".WaitTimeMax", ".LookTimeMin", ".LookTimeMax" (seconds)
    // and ".LookSeveralTimes".
    void AddToTuningControl(TuningControl* control, const std::string& prefix);

    // Nothing happens while the camera is null.
    void SetCamera(Ogre::Camera* camera) { m_Camera = camera; }
    // Runs once per look, on the first frame the object starts turning.
    void SetStartCallback(const std::function<void(Ogre::Node*)>& callback) { m_StartCallback = callback; }

    // 0 at rest, 1 facing the camera.
    float GetTurnAmount() const { return m_TurnAmount; }
    float GetLookCounter() const { return m_LookCounter; }
    float GetLookDuration() const { return m_LookDuration; }

private:
    // Adds the engine time since the last tick to the look counter.
    void Tick();
    // A new random wait (counter below 0) and look time.
    void StartWait();

    Ogre::Vector3 m_LookAxis;
    Ogre::Vector3 m_SideAxis;
    Ogre::Camera* m_Camera = nullptr;
    float m_CameraDistance = 5000.0f;
    float m_ViewAngle = 1.0471976f;
    float m_AngleSpeed = 3.4906585f;
    float m_WaitTimeMin = 2.0f;
    float m_WaitTimeMax = 10.0f;
    float m_LookTimeMin = 3.0f;
    float m_LookTimeMax = 6.0f;
    bool m_LookSeveralTimes = true;
    LocalClock m_Clock;
    float m_LookCounter = 0.0f;
    float m_LookDuration = 0.0f;
    float m_TurnAmount = 0.0f;
    bool m_Started = false;
    std::function<void(Ogre::Node*)> m_StartCallback;
};
