#include "Orbelline/Camera/OrbellineAutoviewCamera.h"

#include "Orbelline/Animation/ClockSpeed.h"
#include "Orbelline/Camera/GlobeCameraMath.h"
#include "Orbelline/Camera/RandomUnitVector.h"

#include <CGlobalTimer.h>
#include <EngineLog.h>
#include <PerlinNoise.h>
#include <Rand15.h>
#include <RandomGenerators.h>
#include <util.h>

#include <OgreCamera.h>
#include <OgreMath.h>
#include <OgreRay.h>
#include <OgreSceneNode.h>

#include <algorithm>
#include <cmath>

namespace Orbelline3D
{
namespace
{
const int kTransition = 2;
const int kFlyIn = 3;

float Eased(float progress)
{
    return 0.5f - 0.5f * std::cos(Ogre::Math::PI * progress);
}

float Radians(float degrees)
{
    return degrees * Ogre::Math::fDeg2Rad;
}

// The signed angle about axis from a to b.
float AngleAbout(const Ogre::Vector3& axis, const Ogre::Vector3& a, const Ogre::Vector3& b)
{
    return std::atan2(axis.dotProduct(a.crossProduct(b)), a.dotProduct(b));
}

// v without its part along the unit vector n, normalised.
Ogre::Vector3 Across(const Ogre::Vector3& v, const Ogre::Vector3& n)
{
    return (v - n * v.dotProduct(n)).normalisedCopy();
}
}

COrbellineAutoviewCamera::COrbellineAutoviewCamera(Ogre::Camera* camera, TuningControl* tuning,
                                                   const std::string& prefix)
    : COrbellineAnimableCamera(camera, tuning)
{
    // The first heading change comes after 100 to 120 s of the camera being current.
    m_ChangeClock.Restart(-(100.0f + RandomFloat(0.0f, 20.0f)));
    m_ChangeClock.Pause();
    NewNoiseSeeds();

    auto link = [this, &prefix](const char* key, float& field, float factor) {
        AddParameterLink(prefix + key, [&field, factor](float value) { field = value * factor; });
    };
    link(".OrbitRadius", m_OrbitRadius, 1.0f);
    link(".ObjectRadius", m_ObjectRadius, 1.0f);
    link(".FOV", m_Fov, 1.0f);
    link(".Pitch", m_PitchAngle, Ogre::Math::fDeg2Rad);
    link(".MinScalePitch", m_MinScalePitch, Ogre::Math::fDeg2Rad);
    link(".Scale.Min", m_ScaleMin, 1.0f);
    link(".Scale.Mid", m_ScaleMid, 1.0f);
    link(".Scale.Max", m_ScaleMax, 1.0f);
    m_ZoomController.AddToTuning(tuning, prefix);
}

void COrbellineAutoviewCamera::NewNoiseSeeds()
{
    m_YawSeed = 10.0f + RandomFloat(0.0f, 990.0f);
    m_PitchSeed = m_YawSeed + 10.0f + RandomFloat(0.0f, 990.0f);
}

float COrbellineAutoviewCamera::GetDistanceFactor(float z) const
{
    if (z >= 0.0f)
        return 1.0f;
    return 1.0f / (1.0f + std::sin((m_ScaleMid - m_ScaleMin) * z * Ogre::Math::HALF_PI));
}

float COrbellineAutoviewCamera::GetPitch(float z) const
{
    if (z >= 0.0f)
        return m_PitchAngle;
    return (1.0f + z) * m_PitchAngle + (-z) * m_MinScalePitch;
}

float COrbellineAutoviewCamera::GetFOVy(float z) const
{
    const float a = std::clamp(z, 0.0f, 1.0f);
    return m_Fov / (a * m_ScaleMax + (1.0f - a) * m_ScaleMid) * m_FovFactor;
}

float COrbellineAutoviewCamera::FrameTime() const
{
    const CGlobalTimer* timer = CGlobalTimer::getSingletonPtr();
    return timer ? timer->delta * m_TourClock.speed : 0.0f;
}

float COrbellineAutoviewCamera::TourTime()
{
    m_TourClock.Advance();
    return m_TourClock.elapsed;
}

void COrbellineAutoviewCamera::InitView()
{
    ApplyZoom(GetZoom());
}

void COrbellineAutoviewCamera::ApplyZoom(float z)
{
    if (!m_Camera)
        return;
    // The span control narrows it for wide and spanned pictures.
    ShowFieldOfView(m_Camera, GetFOVy(z));
    m_Camera->setNearClipDistance((m_OrbitRadius - m_ObjectRadius) * 0.5f);
    m_Camera->setFarClipDistance(m_OrbitRadius * 2.0f * GetDistanceFactor(z));
}

void COrbellineAutoviewCamera::ApplyView(float z)
{
    if (m_AnimationKind == kFlyIn)
        return;
    const Ogre::Vector3 up = (m_FrameRotation * m_PanOrientation.yAxis()).normalisedCopy();
    const Ogre::Vector3 back = Across(m_FrameRotation * m_PanOrientation.zAxis(), up);
    const Ogre::Vector3 side = up.crossProduct(back);
    m_PanOrientation = Ogre::Quaternion(side, up, back);
    m_FrameRotation = Ogre::Quaternion::IDENTITY;
    m_CameraNode->setPosition(up * m_OrbitRadius * GetDistanceFactor(z));
    m_CameraNode->setOrientation(m_PanOrientation);

    const double yawTime = TourTime();
    const float yaw = static_cast<float>(PerlinNoise(yawTime * m_YawNoiseRate, m_YawSeed, 0.0)) * m_YawNoiseAmplitude +
                      m_YawOffset;
    const double pitchTime = TourTime();
    const float pitch =
        static_cast<float>(PerlinNoise(pitchTime * m_PitchNoiseRate, m_PitchSeed, 0.0)) * m_PitchNoiseAmplitude +
        GetPitch(z) - Ogre::Math::HALF_PI;
    m_CameraNode->yaw(Ogre::Radian(yaw), Ogre::Node::TS_LOCAL);
    m_CameraNode->pitch(Ogre::Radian(pitch), Ogre::Node::TS_LOCAL);
    m_CameraNode->roll(Ogre::Radian(m_Roll), Ogre::Node::TS_LOCAL);
}

void COrbellineAutoviewCamera::NotifyZoom(float z)
{
    if (m_ZoomChanged)
        m_ZoomChanged(z);
}

void COrbellineAutoviewCamera::Update()
{
    if (!IsCameraAttached())
        return;
    const int kind = m_AnimationKind;
    if (kind != 0)
    {
        float progress = GetAnimationProgress();
        if (progress >= 1.0f || m_AnimationDuration < 0.1f)
        {
            m_AnimationKind = 0;
            progress = 1.0f;
        }
        const float eased = Eased(progress);
        if (kind == kFlyIn)
        {
            UpdateFlyIn(eased);
            return;
        }
        // A mode change or the north alignment: the tour frame turns from the
        // saved one, the roll moves to its target.
        m_PanOrientation = m_SavedPanOrientation;
        m_FrameRotation = Ogre::Quaternion::Slerp(eased, m_StartRotation, m_EndRotation, false);
        m_Roll = (1.0f - eased) * m_RollStart + eased * m_RollTarget;
    }
    else
    {
        m_FrameRotation = Ogre::Quaternion::IDENTITY;
        m_TourClock.Resume();
        if (m_CameraMode == 2)
            UpdateNorthUpTour();
        else
        {
            UpdateHeadingChange();
            m_FrameRotation = Ogre::Quaternion(Ogre::Radian(-FrameTime() * moveAngleSpeed), m_PanOrientation.xAxis());
            const Ogre::Vector3& position = m_CameraNode->getPosition();
            m_Motion = m_FrameRotation * position - position;
            if (m_RollSpinStart < 0.01f)
                m_RollSpinStart = TourTime();
        }
        UpdateRoll();
    }

    float z = m_ManualZoom;
    if (m_DynamicZoom)
    {
        z = m_ZoomController.GetCurrentZoom();
        NotifyZoom(z);
    }
    ApplyView(z);
    const Ogre::Vector3 target = GetTargetPoint();
    m_ZoomController.Update(target, GetTargetDirection());
    if (m_DynamicZoom)
        KeepTargetWhileZooming(target);
}

void COrbellineAutoviewCamera::UpdateFlyIn(float eased)
{
    m_TourClock.Pause();
    const Ogre::Quaternion turn = m_StartPosition.getRotationTo(m_EndPosition);
    const Ogre::Quaternion partial = Ogre::Quaternion::Slerp(eased, Ogre::Quaternion::IDENTITY, turn, true);
    const Ogre::Vector3 direction = (partial * m_StartPosition).normalisedCopy();
    const float z = (1.0f - eased) * m_StartZoom + eased * m_EndZoom;
    m_CameraNode->setPosition(direction * m_OrbitRadius * GetDistanceFactor(z));
    m_CameraNode->setOrientation(Ogre::Quaternion::Slerp(eased, m_StartOrientation, m_EndOrientation, true));
    ApplyZoom(z);
    if (m_AnimationKind == 0)
    {
        m_PanOrientation = m_SavedPanOrientation;
        m_FrameRotation = Ogre::Quaternion::IDENTITY;
        // The spin goes on from the roll the fly-in ended at.
        m_RollSpinStart = TourTime();
    }
    NotifyZoom(z);
}

void COrbellineAutoviewCamera::UpdateRoll()
{
    switch (m_CameraMode)
    {
    case 0:
        m_Roll = m_RollBase - (TourTime() - m_RollSpinStart) * m_RollRate;
        break;
    case 1:
    {
        if (std::fabs(m_RollTarget - m_RollStart) < 0.1f || std::fabs(m_RollTarget - m_Roll) < 0.01f)
        {
            // A new swing, away from the side the picture leans to.
            const float half = Radians(m_RollAmplitude) * 0.5f;
            const float amplitude = Radians(m_RollAmplitude);
            m_RollStart = m_Roll;
            if (m_Roll > half)
                m_RollTarget = RandomFloat(-1.0f, 0.0f) * amplitude;
            else if (m_Roll < -half)
                m_RollTarget = RandomFloat(0.0f, 1.0f) * amplitude;
            else
                m_RollTarget = RandomFloat(-1.0f, 1.0f) * amplitude;
            m_SwingProgress = 0.0f;
        }
        m_SwingProgress += FrameTime() * m_RollRate / std::fabs(m_RollTarget - m_RollStart);
        m_Roll = m_RollStart + (m_RollTarget - m_RollStart) * Eased(std::clamp(m_SwingProgress, 0.0f, 1.0f));
        break;
    }
    default:
        m_Roll = 0.0f;
        break;
    }
}

void COrbellineAutoviewCamera::KeepTargetWhileZooming(const Ogre::Vector3& targetBefore)
{
    const Ogre::Vector3 before = targetBefore.normalisedCopy();
    const float z = m_ZoomController.GetCurrentZoom();
    ApplyZoom(z);
    ApplyView(z);
    const Ogre::Vector3 after = GetTargetPoint().normalisedCopy();
    const Ogre::Vector3 axis = m_PanOrientation.xAxis();
    m_PanOrientation = Ogre::Quaternion(Ogre::Radian(AngleAbout(axis, after, before)), axis) * m_PanOrientation;
    ApplyView(z);
}

void COrbellineAutoviewCamera::UpdateHeadingChange()
{
    const float turn = TakeHeadingStep();
    if (turn != 0.0f)
        m_PanOrientation = Ogre::Quaternion(Ogre::Radian(turn), m_PanOrientation.yAxis()) * m_PanOrientation;
}

float COrbellineAutoviewCamera::TakeHeadingStep()
{
    m_ChangeClock.Advance();
    if (m_ChangeClock.elapsed > 0.0f && m_HeadingRemaining <= 0.0f)
    {
        m_HeadingPositive = (Rand15() & 1) != 0;
        const float angle = RandomFloat(changeMinAngle, changeMaxAngle);
        m_HeadingRemaining = angle;
        m_HeadingFrequency = Ogre::Math::PI / (angle / changeAngleSpeed);
        m_HeadingStart = TourTime();
    }
    if (m_HeadingRemaining <= 0.0f)
        return 0.0f;
    // Half a sine wave of turning speed: the turn adds up to its angle.
    const float step = std::fabs(0.5f * std::sin((TourTime() - m_HeadingStart) * m_HeadingFrequency)) * FrameTime() *
                       changeAngleSpeed * Ogre::Math::PI;
    m_HeadingRemaining -= step;
    if (m_HeadingRemaining <= 0.0f)
        m_ChangeClock.Restart(-RandomFloat(changeMinTime, changeMaxTime));
    return m_HeadingPositive ? step : -step;
}

void COrbellineAutoviewCamera::RescheduleHeadingChange()
{
    m_HeadingRemaining = 0.0f;
    m_ChangeClock.Restart(-RandomFloat(changeMinTime, changeMaxTime));
}

void COrbellineAutoviewCamera::UpdateNorthUpTour()
{
    m_ChangeClock.Advance();
    if (m_ChangeClock.elapsed > 0.0f)
    {
        m_LatitudeProgress = 0.0f;
        m_LatitudeStart = GetTargetColatitude();
        m_LatitudeTarget = Radians(RandomFloat(0.0f, 1.0f) * 60.0f + (m_LatitudeStart >= Ogre::Math::HALF_PI ? 45.0f : 75.0f));
        m_ChangeClock.Restart(-(RandomFloat(changeMinTime, changeMaxTime) +
                                std::fabs(m_LatitudeTarget - m_LatitudeStart) / changeAngleSpeed));
    }
    const float dt = FrameTime();
    // Along the parallel: about the polar axis.
    m_FrameRotation = Ogre::Quaternion(Ogre::Radian(-dt * moveAngleSpeed), Ogre::Vector3::UNIT_Z);
    const float change = (m_LatitudeTarget - m_LatitudeStart) / changeAngleSpeed;
    if (std::fabs(change) > 0.01f)
    {
        m_LatitudeProgress = std::clamp(m_LatitudeProgress + std::fabs(dt / change), 0.0f, 1.0f);
        const float wanted = m_LatitudeStart + (m_LatitudeTarget - m_LatitudeStart) * Eased(m_LatitudeProgress);
        m_FrameRotation = m_FrameRotation * Ogre::Quaternion(Ogre::Radian(wanted - GetTargetColatitude()),
                                                             m_PanOrientation.xAxis());
        if (m_LatitudeProgress >= 0.9999999f)
        {
            m_LatitudeStart = 0.0f;
            m_LatitudeTarget = 0.0f;
        }
    }
    const Ogre::Vector3& position = m_CameraNode->getPosition();
    m_Motion = m_FrameRotation * position - position;
}

float COrbellineAutoviewCamera::GetTargetColatitude()
{
    const Ogre::Vector3 n = GetTargetPoint();
    if (n.squaredLength() < 1e-12f)
        return 0.0f;
    return std::acos(std::clamp(n.dotProduct(Ogre::Vector3::UNIT_Z) / std::max(n.length(), 1e-6f), -1.0f, 1.0f));
}

Ogre::Vector3 COrbellineAutoviewCamera::GetTargetPoint()
{
    if (!m_Camera)
        return Ogre::Vector3::ZERO;
    // On a spanning display the view aims through the span's centre.
    const Ogre::Vector2 centre = ViewCentre();
    const Ogre::Ray ray = m_Camera->getCameraToViewportRay(centre.x, centre.y);
    // In double precision: the point is some 40000 units down the ray.
    const Ogre::Vector3& o = ray.getOrigin();
    const Ogre::Vector3& d = ray.getDirection();
    const double radius = m_ObjectRadius;
    const double originSquared = double(o.x) * o.x + double(o.y) * o.y + double(o.z) * o.z;
    double t = 0.0;
    if (originSquared > radius * radius)
    {
        const double a = double(d.x) * d.x + double(d.y) * d.y + double(d.z) * d.z;
        const double b = 2.0 * (double(o.x) * d.x + double(o.y) * d.y + double(o.z) * d.z);
        const double c = originSquared - radius * radius;
        const double discriminant = b * b - 4.0 * a * c;
        if (discriminant < 0.0)
        {
            LogEngineMessage(FormatString("%s: Can not find intersection.", __PRETTY_FUNCTION__));
            return Ogre::Vector3::ZERO;
        }
        const double root = std::sqrt(discriminant);
        t = (-b - root) / (2.0 * a);
        if (t < 0.0)
            t = (root - b) / (2.0 * a);
    }
    return Ogre::Vector3(static_cast<float>(o.x + d.x * t), static_cast<float>(o.y + d.y * t),
                         static_cast<float>(o.z + d.z * t));
}

Ogre::Vector3 COrbellineAutoviewCamera::GetTargetDirection()
{
    return m_Motion.normalisedCopy();
}

void COrbellineAutoviewCamera::RotateToNorth(bool animated)
{
    m_CameraNode->roll(Ogre::Radian(-m_Roll), Ogre::Node::TS_LOCAL);
    m_CameraNode->_update(false, false);

    const Ogre::Vector3 n = GetTargetPoint().normalisedCopy();
    const Ogre::Vector3 forward = Across(m_PanOrientation.zAxis(), n);
    const Ogre::Vector3 north = Across(Ogre::Vector3::UNIT_Z - n, n);
    const float alpha = AngleAbout(n, north, -forward);

    m_SavedPanOrientation = m_PanOrientation;
    m_StartRotation = Ogre::Quaternion::IDENTITY;
    m_EndRotation = Ogre::Quaternion(Ogre::Radian(-alpha), n);

    // Keep the tilt limit's distance from the pole.
    const Ogre::Vector3 x = m_EndRotation * m_PanOrientation.xAxis();
    const Ogre::Vector3 y = m_EndRotation * m_PanOrientation.yAxis();
    const float beta = AngleAbout(x, Ogre::Vector3::UNIT_Z, y);
    const float limit = Radians(m_NorthTiltLimit);
    if (std::fabs(beta) < Ogre::Math::HALF_PI && beta < limit)
        m_EndRotation = Ogre::Quaternion(Ogre::Radian(limit - beta), x) * m_EndRotation;

    m_RollStart = m_Roll;
    m_RollTarget = 0.0f;
    const float duration =
        animated ? std::max(GetAnimationDuration(alpha), GetAnimationDuration(0.0f - m_RollStart)) : 0.001f;
    StartAnimation(kTransition, duration);
}

void COrbellineAutoviewCamera::SetCameraMode(int mode, bool animated)
{
    StopAnimation();
    ApplyView(m_ManualZoom);
    if (mode != m_CameraMode)
    {
        // A change is due at once in the new mode.
        m_ChangeClock.Restart(1.0f);
        m_HeadingRemaining = -1.0f;
        m_RollSpinStart = 0.0f;
        m_SavedPanOrientation = m_PanOrientation;
        m_StartRotation = Ogre::Quaternion::IDENTITY;
        m_EndRotation = Ogre::Quaternion::IDENTITY;
        if (mode == 2)
            RotateToNorth(animated);
        else
        {
            const float roll = mode == 1 || !animated
                                   ? Radians(RandomFloat(-m_RollAmplitude, m_RollAmplitude))
                                   : RandomFloat(-Ogre::Math::PI, Ogre::Math::PI);
            m_RollBase = roll;
            m_RollTarget = roll;
            m_RollStart = animated ? m_Roll : roll;
            // Unanimated, the transition ends on the next Update.
            StartAnimation(kTransition, animated ? GetAnimationDuration(roll - m_RollStart) : 0.01f);
        }
    }
    m_CameraMode = mode;
    Update();
}

void COrbellineAutoviewCamera::SetFlyInEnd()
{
    const float endZoom = m_InitialZoom;
    m_EndPosition = m_PanOrientation.yAxis() * m_OrbitRadius * GetDistanceFactor(endZoom);
    m_EndOrientation =
        Ogre::Quaternion(Ogre::Radian(GetPitch(endZoom) - Ogre::Math::HALF_PI), m_PanOrientation.xAxis()) *
        m_PanOrientation;
}

void COrbellineAutoviewCamera::Activate(Ogre::Camera* camera, const Ogre::Vector3& position,
                                        const Ogre::Quaternion& previousOrientation,
                                        const Ogre::Quaternion& viewRotation)
{
    AttachCamera(camera);
    m_Roll = 0.0f;
    m_RollStart = 0.0f;
    m_RollTarget = 0.0f;
    m_ZoomController.ResetZoom(m_InitialZoom);

    m_StartPosition = position;
    m_StartOrientation = viewRotation * previousOrientation;
    m_StartZoom = m_ManualZoom;
    m_EndZoom = m_InitialZoom;

    m_PanOrientation = Ogre::Quaternion(Ogre::Radian(GetPitch(m_InitialZoom) - GetPitch(m_ManualZoom)),
                                        previousOrientation.xAxis()) *
                       previousOrientation;
    m_SavedPanOrientation = m_PanOrientation;
    SetFlyInEnd();

    if (m_CameraMode == 2)
    {
        m_CameraNode->setPosition(m_EndPosition);
        m_CameraNode->setOrientation(m_EndOrientation);
        m_CameraNode->_update(false, false);
        RotateToNorth(true);
        m_PanOrientation = m_EndRotation * m_PanOrientation;
        m_SavedPanOrientation = m_PanOrientation;
        SetFlyInEnd();
        m_LatitudeStart = 0.0f;
        m_ChangeClock.Restart(1.0f);
    }
    else
    {
        const float bound = m_CameraMode == 1 || m_FirstActivation ? Radians(m_RollAmplitude) : Ogre::Math::PI;
        m_Roll = RandomFloat(-bound, bound);
        m_RollBase = m_Roll;
        m_EndOrientation = Ogre::Quaternion(Ogre::Radian(m_Roll), m_EndOrientation.zAxis()) * m_EndOrientation;
    }

    StartAnimation(kFlyIn, GetAnimationDuration(m_EndOrientation * m_StartOrientation.Inverse()));
    Update();
    m_FirstActivation = false;
}

void COrbellineAutoviewCamera::AttachCamera(Ogre::Camera* camera)
{
    m_ChangeClock.Resume();
    NewNoiseSeeds();
    m_RollSpinStart = 0.0f;
    m_RollBase = Radians(RandomFloat(-m_RollAmplitude, m_RollAmplitude));
    COrbellineAnimableCamera::AttachCamera(camera);
}

void COrbellineAutoviewCamera::Deactivate()
{
    m_ChangeClock.Pause();
    COrbellineAnimableCamera::Deactivate();
}

void COrbellineAutoviewCamera::SetZoom(float zoom)
{
    m_ManualZoom = zoom;
    if (IsCameraAttached())
        ApplyZoom(zoom);
}

float COrbellineAutoviewCamera::GetZoom()
{
    return m_DynamicZoom ? m_ZoomController.GetCurrentZoom() : m_ManualZoom;
}

void COrbellineAutoviewCamera::SetFovFactor(float factor)
{
    m_FovFactor = factor;
    if (IsCameraAttached())
        ApplyZoom(GetZoom());
}

std::pair<float, float> COrbellineAutoviewCamera::GetClipDistances()
{
    return {(m_OrbitRadius - m_ObjectRadius) * 0.5f, m_OrbitRadius * 2.0f};
}

void COrbellineAutoviewCamera::RandomizeView()
{
    StopAnimation();
    const Ogre::Vector3 a = RandomUnitVector();
    const Ogre::Vector3 b = RandomUnitVector();
    const Ogre::Vector3 x = a.crossProduct(b).normalisedCopy();
    const Ogre::Vector3 z = x.crossProduct(a).normalisedCopy();
    m_PanOrientation = Ogre::Quaternion(x, a, z);
    Update();
}

void COrbellineAutoviewCamera::SetSpeed(float speed)
{
    SetClockSpeed(m_TourClock, speed);
    SetClockSpeed(m_ChangeClock, speed);
    m_ZoomController.SetSpeed(speed);
}

void COrbellineAutoviewCamera::SetDynamicZoom(bool dynamic)
{
    if (dynamic && !m_DynamicZoom)
        m_ZoomController.ResetZoom(GetZoom());
    m_DynamicZoom = dynamic;
}
}
