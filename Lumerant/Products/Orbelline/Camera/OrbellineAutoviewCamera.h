#pragma once

#include "Orbelline/Camera/OrbellineAnimableCamera.h"
#include "Orbelline/Camera/OrbellineZoomController.h"

#include <LocalClock.h>

#include <functional>
#include <string>

namespace Orbelline3D
{
// The globe's tour camera: it circles the globe along great circles, turns its
// heading by random angles now and then, and spins (mode 0) or swings (mode
// 1) the picture, or travels along parallels with north up (mode 2). It flies
// in from the previous camera's view and zooms by its zoom controller.
// Orbit, globe radius, field of view, pitches and scales are tuning keys under
// the prefix given at construction. Animation kinds: 2 a mode change or the
// north alignment, 3 the fly-in. Render thread.
class COrbellineAutoviewCamera : public COrbellineAnimableCamera
{
public:
    using ZoomController = COrbellineZoomController;
    using ZoomChangeCallback = std::function<void(float zoom)>;

    COrbellineAutoviewCamera(Ogre::Camera* camera, TuningControl* tuning, const std::string& prefix);

    // Never idle: the tour always moves.
    bool IsAnimating() override { return true; }
    bool HasMovingObjects() override { return false; }
    void InitView() override;
    // Flies from the previous camera's view (at position, with the camera's
    // world orientation viewRotation x previousOrientation) into the tour.
    void Activate(Ogre::Camera* camera, const Ogre::Vector3& position, const Ogre::Quaternion& previousOrientation,
                  const Ogre::Quaternion& viewRotation) override;
    void AttachCamera(Ogre::Camera* camera) override;
    void Deactivate() override;
    void Update() override;
    void UpdatePosition() override {}
    // Turns the view so that north is up, keeping 40 degrees from the pole.
    void RotateToNorth(bool animated) override;
    void SetZoom(float zoom) override;
    float GetZoom() override;
    void SetFovFactor(float factor) override;
    bool IsMoving() override { return true; }
    std::pair<float, float> GetClipDistances() override;
    // The globe point at the picture's centre (of the whole span on a
    // spanning display); zero, with a log line, when the view misses the globe.
    Ogre::Vector3 GetTargetPoint() override;
    Ogre::Vector3 GetTargetDirection() override;
    // The tour frame: Y from the globe's centre to the camera, X the axis the
    // tour turns about.
    const Ogre::Quaternion& GetOrientation() override { return m_PanOrientation; }
    // Starts the tour over a random place.
    virtual void RandomizeView();

    // Places the node for zoom z from the tour frame and the pending frame rotation.
    void ApplyView(float z);
    // Field of view and clip distances of zoom z.
    void ApplyZoom(float z);
    void UpdateHeadingChange();
    void UpdateNorthUpTour();
    // The angle (radians) from the north pole to the point looked at; 0 when
    // the view misses the globe.
    float GetTargetColatitude();
    // 0 spins the picture slowly, 1 swings it, 2 keeps north up.
    void SetCameraMode(int mode, bool animated);

    // The distance factor, pitch (radians) and vertical field of view of zoom z.
    float GetDistanceFactor(float z) const;
    float GetPitch(float z) const;
    float GetFOVy(float z) const;

    // The speed of every clock of the tour and of its zoom.
    void SetSpeed(float speed);
    // Switching it on restarts the zoom controller at the current zoom.
    void SetDynamicZoom(bool dynamic);
    void SetZoomChangeCallback(const ZoomChangeCallback& callback) { m_ZoomChanged = callback; }
    ZoomController& GetZoomController() { return m_ZoomController; }

    int GetCameraMode() const { return m_CameraMode; }
    float GetRoll() const { return m_Roll; }
    float GetRemainingHeadingAngle() const { return m_HeadingRemaining; }
    float GetLatitudeTarget() const { return m_LatitudeTarget; }
    const LocalClock& GetTourClock() const { return m_TourClock; }
    const LocalClock& GetChangeClock() const { return m_ChangeClock; }

    // Set by the creator.
    float changeMinTime = 100.0f;
    float changeMaxTime = 120.0f;
    float changeMinAngle = 0.17453292f;
    float changeMaxAngle = 1.0471976f;
    float changeAngleSpeed = 0.05f;
    float moveAngleSpeed = 0.01f;

    // Drops a change under way; the next comes after changeMinTime to
    // changeMaxTime seconds.
    void RescheduleHeadingChange();

protected:
    // Seconds of engine time this frame on the tour clock.
    float FrameTime() const;
    float TourTime();
    // This frame's share of the heading change under way (radians, signed by
    // its direction), starting one when the change clock comes due; 0 while
    // none runs. A change of angle A follows half a sine wave of speed and
    // takes A / changeAngleSpeed seconds of tour time.
    float TakeHeadingStep();

    float m_Fov = 0.0f;
    LocalClock m_TourClock;
    LocalClock m_ChangeClock;
    Ogre::Quaternion m_PanOrientation = Ogre::Quaternion::IDENTITY;

private:
    void NewNoiseSeeds();
    // The end pose of the fly-in for the current tour frame.
    void SetFlyInEnd();
    // The fly-in step of this frame.
    void UpdateFlyIn(float eased);
    void UpdateRoll();
    // Keeps the looked-at point while the zoom changes.
    void KeepTargetWhileZooming(const Ogre::Vector3& targetBefore);
    void NotifyZoom(float z);

    float m_OrbitRadius = 0.0f;
    float m_ObjectRadius = 0.0f;
    float m_PitchAngle = 0.0f;
    float m_MinScalePitch = 0.0f;
    float m_ScaleMin = 0.0f;
    float m_ScaleMid = 0.0f;
    float m_ScaleMax = 0.0f;

    // Roll amplitude (degrees), north-up tilt limit (degrees), roll rate (radians a second).
    const float m_RollAmplitude = 60.0f;
    const float m_NorthTiltLimit = 40.0f;
    const float m_RollRate = 0.00666f;
    const float m_InitialZoom = -0.5f;
    float m_YawNoiseRate = 0.005f;
    float m_PitchNoiseRate = 0.01f;
    float m_YawNoiseAmplitude = 0.0f;
    float m_YawOffset = 0.0f;
    float m_PitchNoiseAmplitude = 0.0f;
    float m_YawSeed = 0.0f;
    float m_PitchSeed = 0.0f;
    float m_FovFactor = 1.0f;
    float m_ManualZoom = 0.0f;
    bool m_FirstActivation = true;
    bool m_DynamicZoom = true;
    int m_CameraMode = 0;
    ZoomChangeCallback m_ZoomChanged;

    Ogre::Quaternion m_FrameRotation = Ogre::Quaternion::IDENTITY;
    Ogre::Vector3 m_Motion = Ogre::Vector3::ZERO;
    float m_Roll = 0.0f;
    float m_RollBase = 0.0f;
    float m_RollSpinStart = 0.0f;
    // The swing's ends, shared with the roll of the kind-2 transitions.
    float m_RollStart = 0.0f;
    float m_RollTarget = 0.0f;
    float m_SwingProgress = 0.0f;
    float m_HeadingRemaining = -1.0f;
    bool m_HeadingPositive = false;
    float m_HeadingStart = 0.0f;
    float m_HeadingFrequency = 0.0f;
    float m_LatitudeStart = 0.0f;
    float m_LatitudeTarget = 0.0f;
    float m_LatitudeProgress = 0.0f;

    Ogre::Quaternion m_SavedPanOrientation = Ogre::Quaternion::IDENTITY;
    Ogre::Quaternion m_StartRotation = Ogre::Quaternion::IDENTITY;
    Ogre::Quaternion m_EndRotation = Ogre::Quaternion::IDENTITY;
    Ogre::Vector3 m_StartPosition = Ogre::Vector3::ZERO;
    Ogre::Vector3 m_EndPosition = Ogre::Vector3::ZERO;
    Ogre::Quaternion m_StartOrientation = Ogre::Quaternion::IDENTITY;
    Ogre::Quaternion m_EndOrientation = Ogre::Quaternion::IDENTITY;
    float m_StartZoom = 0.0f;
    float m_EndZoom = 0.0f;

    ZoomController m_ZoomController;
};
}
