#pragma once

#include "Orbelline/Camera/DragInertia.h"
#include "Orbelline/Camera/FovBlend.h"
#include "Orbelline/Camera/OrbellineAnimableCamera.h"
#include "Orbelline/Navigation/GyroHandler.h"
#include "Orbelline/Navigation/SkyViewActivation.h"

#include <OgreQuaternion.h>
#include <OgreVector.h>

#include <array>
#include <string>

namespace Orbelline3D
{
// The observer standing on the globe who looks at the sky: the user drags
// the sky (it coasts after release), turns it by steps, rolls it about a
// point, looks at a point at once or in an eased turn and turns to the north;
// the zoom changes only the field of view. In the upright mode the view stays
// level: it turns about the local vertical and never passes the zenith or the
// nadir. Animation kinds: 1 look at a point, 2 turn to the north. Render thread.
class CStarrySkyCamera : public COrbellineAnimableCamera, public CSkyViewActivation
{
public:
    CStarrySkyCamera(Ogre::Camera* camera, TuningControl* tuning);

    // Links the tuning keys under "Camera.StarrySky."; a suffix ("iPhone")
    // selects the device's widest field of view. Name and node are not used.
    void LoadParameters(const std::string& name, Ogre::SceneNode* node, const std::string& suffix);

    bool IsAnimating() override;
    bool HasMovingObjects() override { return false; }
    void InitView() override;
    void Update() override;
    void UpdatePosition() override {}
    // Rolls the view about the line through (x, y).
    void Rotate(float angle, float x, float y) override;
    void Pan(float dx, float dy) override;
    void Pan(float x, float y, bool inertia) override;
    void EndPan(bool keepInertia) override;
    using COrbellineAnimableCamera::LookAt;
    void LookAt(const Ogre::Vector3& point) override;
    void LookAtAnimated(const Ogre::Vector3& point, float zoom) override;
    void StopRotation() override;
    void RotateToNorth(bool animated) override;
    void SetZoom(float zoom) override;
    float GetZoom() override { return m_Zoom; }
    void SetFovFactor(float) override {}
    void OnGyroRotation(const Ogre::Radian& angle, const Ogre::Vector3& axis) override;
    void SetGyroSensitivity(float t) override;
    bool IsMoving() override;
    std::pair<float, float> GetClipDistances() override;
    float GetRelativeScale() override;
    float GetScale() override;

    // Stands the observer over position (when not zero) and takes the view:
    // the other sky camera's as it is (keepView, blending the field of view
    // over a second), or a level view keeping the orientation's heading.
    void ActivateFromView(Ogre::Camera* camera, const Ogre::Vector3& position, const Ogre::Quaternion& orientation,
                          bool keepView) override;
    // Levels the view, tilted up by the start angle, and keeps it level from now on.
    void EnterUprightMode();

    // The field of view of zoom z.
    float GetFov(float zoom) const;
    // Turns the view by yaw and pitch (radians) at the next update; upright,
    // the pitch stops 1 degree short of the zenith and the nadir.
    void RotateView(float yaw, float pitch);

    float GetFieldOfView() const { return m_Fov; }
    float GetMinFov() const { return m_MinFov; }
    const Ogre::Quaternion& GetViewOrientation() const { return m_View; }
    // Whether the view is kept level (from EnterUprightMode on).
    bool IsUpright() const { return m_Upright; }
    const std::array<float, 4>& GetInertia() const { return m_Inertia.GetValues(); }
    // The view's angle from the vertical about its x axis, in degrees: 0 at
    // the nadir, -90 level, +-180 at the zenith.
    float GetVerticalAngle() const;

private:
    Ogre::Vector3 Up() const;
    void ApplyInertia();
    void ApplyFov(float fov);
    void LookAtPoint(const Ogre::Vector3& point, bool animated);
    // The rotation that levels the view, tilted up by the start angle.
    Ogre::Quaternion LevellingTurn() const;
    void StopLookAt();
    // The drag's world direction through (x, y); false when there is none.
    bool DragDirection(float x, float y, Ogre::Vector3& direction) const;

    float m_Fov = 0.7f;
    float m_MinFov = 0.3f;
    float m_MaxFov = 1.3f;
    float m_DeviceMaxFov = 1.3f;
    float m_Zoom = 0.0f;
    float m_GlobeRadius = 0.0f;
    float m_ObserverHeight = 0.0f;
    const float m_PanFactor = 5e-4f;
    CDragInertia m_Inertia;
    bool m_Panning = false;
    Ogre::Vector3 m_Anchor = Ogre::Vector3::ZERO;
    Ogre::Quaternion m_View = Ogre::Quaternion::IDENTITY;
    Ogre::Quaternion m_AnimationStart = Ogre::Quaternion::IDENTITY;
    Ogre::Quaternion m_Pending = Ogre::Quaternion::IDENTITY;
    Ogre::Quaternion m_AnimationFrom = Ogre::Quaternion::IDENTITY;
    Ogre::Quaternion m_AnimationTo = Ogre::Quaternion::IDENTITY;
    float m_LookYaw = 0.0f;
    float m_LookPitch = 0.0f;
    float m_StartAngle = 0.0f;
    bool m_Upright = false;
    bool m_DeviceSuffix = false;
    int m_StillFrames = 0;
    const int m_StillThreshold = 3;
    CFovBlend m_Blend;
    CGyroHandler m_Gyro;
};
}
