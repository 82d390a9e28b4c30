#pragma once

#include "Orbelline/Camera/DragInertia.h"
#include "Orbelline/Camera/OrbellineAnimableCamera.h"
#include "Orbelline/Navigation/GyroHandler.h"

#include <OgreQuaternion.h>
#include <OgreVector.h>

#include <array>
#include <functional>
#include <string>

namespace Ogre
{
class Ray;
class SceneNode;
class Sphere;
}

namespace Orbelline3D
{
class CCompass;

// The camera the user steers around the globe. It circles the globe node at a
// distance and pitch that follow the zoom; the user drags the globe under the
// pointer (it coasts after release), twists it about a point, pans it by
// steps, looks at places at once or in an eased turn and turns north up. In
// the north-locked mode north stays up and the camera moves only in longitude
// and latitude, within latitude limits that follow the pitch. Switched to
// from the tour camera it flies in from the tour's pose. Animation kinds: 1
// look at a point, 2 turn north up, 3 the fly-in. Render thread.
class COrbitalControlledCamera : public COrbellineAnimableCamera
{
public:
    COrbitalControlledCamera(Ogre::Camera* camera, TuningControl* tuning);

    // Links the tuning keys "Camera." + name + "." ...; a suffix ("iPhone")
    // selects the variant pitch and scales, read as key + suffix.
    void LoadParameters(const std::string& name, Ogre::SceneNode* globeNode, const std::string& suffix);

    bool IsAnimating() override;
    bool HasMovingObjects() override { return false; }
    void InitView() override;
    // Flies from the other globe camera's pose into the orbit.
    void Activate(Ogre::Camera* camera, const Ogre::Vector3& position, const Ogre::Quaternion& previousOrientation,
                  const Ogre::Quaternion& viewRotation) override;
    void Deactivate() override;
    void Update() override;
    void UpdatePosition() override;
    // Twists the globe about the point under (x, y).
    void Rotate(float angle, float x, float y) override;
    // Turns by steps (the keyboard).
    void Pan(float dx, float dy) override;
    // One pointer step of a drag (viewport coordinates 0..1).
    void Pan(float x, float y, bool inertia) override;
    void EndPan(bool keepInertia) override;
    void LookAt(const Ogre::Vector3& point) override;
    void LookAt(float latitude, float longitude) override;
    void LookAtAnimated(const Ogre::Vector3& point, float zoom) override;
    void StopRotation() override;
    void RotateToNorth(bool animated) override;
    void SetZoom(float zoom) override;
    float GetZoom() override { return m_Zoom; }
    void SetFovFactor(float factor) override;
    void OnGyroRotation(const Ogre::Radian& angle, const Ogre::Vector3& axis) override;
    void SetGyroSensitivity(float t) override;
    bool IsMoving() override;
    void SetPan(Ogre::Quaternion orientation) override;
    std::pair<float, float> GetClipDistances() override;
    Ogre::Vector3 GetTargetPoint() override;
    float GetRelativeScale() override;
    float GetScale() override;
    const Ogre::Quaternion& GetFrameRotation() override { return m_FrameRotation; }
    // The orbit frame: Y from the globe's centre to the camera.
    const Ogre::Quaternion& GetOrientation() override { return m_Orbit; }
    // Ends a look or north turn; the fly-in and a pending lock switch run on.
    void StopAnimation() override;

    // The ray through viewport point (x, y) against the globe sphere at the
    // origin; false when it misses. A ray from inside hits at distance 0.
    virtual bool PickGlobePoint(float x, float y, Ogre::Sphere& sphere, Ogre::Ray& ray, float& distance);

    // Asks for the north lock to switch at the next still update.
    void ToggleNorthLock();
    // Restores the view from the scene's "CameraState" text: a 4x4 matrix
    // (the orbit axes and pitch offset, or a quaternion in its third row),
    // then after ':' the extra pitch, yaw and roll. False, with the identity
    // frame, when the quaternion is not of unit length or the axes make no frame.
    bool RestoreState(const std::string& state);

    float GetPitchForZoom(float z) const;
    float GetDistanceForZoom(float z) const;
    // The field of view zoom z shows.
    float GetFovForZoom(float z) const;

    // Scene tuning: frames without change before the camera counts as still.
    void SetStillFramesThreshold(int frames) { m_StillThreshold = frames; }
    int GetStillFramesThreshold() const { return m_StillThreshold; }
    // Scene tuning "FixedModeLimitNorth" / "FixedModeLimitSouth" (degrees).
    void SetFixedModeLimits(float north, float south);
    // The latitude limits those set (degrees from the north pole).
    float GetFixedModeNorthLimit() const { return m_NorthLimitFull; }
    float GetFixedModeSouthLimit() const { return m_SouthLimitFull; }
    void SetCompass(CCompass* compass) { m_Compass = compass; }

    bool IsNorthLocked() const { return m_NorthLock; }
    bool IsDragging() const { return m_Dragging; }
    float GetDistance() const { return m_Distance; }
    float GetPitchOffset() const { return m_PitchOffset; }
    // Free mode: (speed, axis x, y, z); north-locked: (0, yaw speed, pitch speed, 0).
    const std::array<float, 4>& GetInertia() const { return m_Inertia.GetValues(); }
    const Ogre::Quaternion& GetBaseFrame() const { return m_Base; }
    Ogre::Vector3 GetExtraAngles() const { return Ogre::Vector3(m_ExtraPitch, m_ExtraYaw, m_ExtraRoll); }

    // Whether a colatitude step would leave the latitude limits; allowed
    // receives the step that stops at the limit.
    bool LimitLatitude(float step, float* allowed);

private:
    Ogre::Vector3 GlobeCentre() const;
    // The globe point PickGlobePoint finds under (x, y).
    bool PickGlobePoint(float x, float y, Ogre::Vector3& point);
    bool HitGlobe(const Ogre::Vector2& point, float radius, Ogre::Vector3& hit);
    void ApplyPose();
    void ApplyInertia();
    void ApplyPendingToggle();
    void SetPitch(float pitch, bool apply);
    void RotateView(float yaw, float pitch, bool limited);
    // Runs measure with the camera posed for zoom (the pose an eased look
    // ends in while the scene changes the zoom alongside), then puts it back.
    // The frame the look starts from becomes the base frame.
    void MeasureAtZoom(float zoom, const std::function<void()>& measure);
    void LookAtNorthLocked(const Ogre::Vector3& point, float zoom, bool immediate);
    // The zoom's field-of-view divisor.
    float GetFovDivisor(float z) const;
    // The north limit (degrees) at the current pitch.
    float NorthLimit() const;
    float VariantPitch() const { return m_HasVariant ? m_VariantPitch : m_Pitch; }
    void SetCompassShown(bool shown);
    void ApplyClipDistances();

    bool m_Dragging = false;
    Ogre::Vector3 m_DragPoint = Ogre::Vector3::ZERO;
    CDragInertia m_Inertia;

    Ogre::Quaternion m_Pending = Ogre::Quaternion::IDENTITY;
    Ogre::Quaternion m_FrameRotation = Ogre::Quaternion::IDENTITY;
    Ogre::Quaternion m_SlerpFrom = Ogre::Quaternion::IDENTITY;
    Ogre::Quaternion m_SlerpTo = Ogre::Quaternion::IDENTITY;
    float m_LookPitch = 0.0f;
    float m_LookYaw = 0.0f;

    Ogre::Vector3 m_FlightStartPosition = Ogre::Vector3::ZERO;
    Ogre::Vector3 m_FlightEndPosition = Ogre::Vector3::ZERO;
    Ogre::Quaternion m_FlightStartOrientation = Ogre::Quaternion::IDENTITY;
    Ogre::Quaternion m_FlightEndOrientation = Ogre::Quaternion::IDENTITY;
    float m_FlightStartZoom = 0.0f;
    float m_FlightEndZoom = 0.0f;

    bool m_NorthLock = false;
    bool m_PendingToggle = false;
    const float m_PanStep = 0.0005f;
    int m_StillFrames = 0;
    int m_StillThreshold = 3;
    float m_NorthLimitZero = 0.0f;
    float m_NorthLimitFull = 20.0f;
    float m_SouthLimitZero = 180.0f;
    float m_SouthLimitFull = 150.0f;
    CCompass* m_Compass = nullptr;

    Ogre::Quaternion m_Orbit = Ogre::Quaternion::IDENTITY;
    Ogre::Quaternion m_Base = Ogre::Quaternion::IDENTITY;
    Ogre::SceneNode* m_GlobeNode = nullptr;
    float m_OrbitRadius = 0.0f;
    float m_Distance = 0.0f;
    float m_ObjectRadius = 0.0f;
    float m_Fov = 0.0f;
    float m_EffectiveFov = 0.0f;
    float m_CurrentFov = 0.0f;
    float m_Pitch = 0.0f;
    float m_VariantPitch = 0.0f;
    float m_PitchOffset = 0.0f;
    float m_MinScalePitch = 0.0f;
    float m_MaxScalePitch = 0.0f;
    float m_ScaleMin = 0.0f;
    float m_VariantScaleMin = 0.0f;
    float m_ScaleMid = 0.0f;
    float m_ScaleMax = 0.0f;
    float m_VariantScaleMax = 0.0f;
    float m_ExtraRoll = 0.0f;
    float m_ExtraYaw = 0.0f;
    float m_ExtraPitch = 0.0f;
    bool m_HasVariant = false;
    float m_FovFactor = 1.0f;
    float m_Zoom = 0.0f;
    CGyroHandler m_Gyro;
};
}
