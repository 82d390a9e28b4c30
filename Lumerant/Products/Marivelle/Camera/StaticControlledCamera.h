#pragma once

#include "Marivelle/Camera/CControlledCamera.h"

class TuningControl;

namespace Marivelle3D
{
// The open-sea scenes' camera: a base orientation that the user's yaw and
// pitch turn within cone limits, and a look-at that turns about the camera's
// up axis before it tilts, so that the view never rolls. The keys do not move
// it. One exists per process (CreateControlledCamera); the scene that made it
// deletes it (DestroyControlledCamera).
class StaticControlledCamera : public CControlledCamera
{
public:
    explicit StaticControlledCamera(Ogre::SceneManager* sceneManager);
    // Forgets the process-wide camera when it is this one.
    ~StaticControlledCamera() override;

    // With pitch limits only: the base orientation turned by the yaw and the
    // pitch, the pitch kept within the cones.
    void Update(const Ogre::FrameEvent& event) override;
    // From the stored orientation, turns toward target (world space) without
    // rolling, and remembers target.
    void LookAt(const Ogre::Vector3& target) override;
    // The base orientation turned to the camera's horizontal heading; the
    // field of view to the camera and the span-mode control.
    void UpdateBaseOrientation();
    // Declares "Camera.ControlledCamera.XSpeed" and ".YSpeed" (0.002) when missing.
    void LoadParameters(TuningControl* tuning);
    // Clears the user's yaw and pitch and takes the node's orientation as the base.
    void ClearUserRotation();

    const Ogre::Vector3& GetLookAtTarget() const { return m_LookAtTarget; }
    const Ogre::Quaternion& GetBaseOrientation() const { return m_BaseOrientation; }

    // Radians: the pitch stays within π/2 minus these, down and up.
    float m_BottomConeAngle = 0.0f;
    float m_TopConeAngle = 0.0f;
    float m_FOV = 1.5707964f;
    float m_SavedFOV = 0.0f;
    bool m_PitchLimitsEnabled = false;

private:
    Ogre::Vector3 m_LookAtTarget = Ogre::Vector3::ZERO;
    Ogre::Quaternion m_BaseOrientation = Ogre::Quaternion::IDENTITY;
};

// The process-wide controlled camera, made on sceneManager at the first call;
// later calls return it and ignore their argument.
StaticControlledCamera* CreateControlledCamera(Ogre::SceneManager* sceneManager);
// The process-wide controlled camera; null when none exists.
StaticControlledCamera* GetControlledCamera();
// Deletes the process-wide controlled camera (the scene that made it, at its end).
void DestroyControlledCamera();
}
