#include "Orbelline/Camera/OrbitalControlledCamera.h"

#include "Orbelline/Camera/FloatList.h"
#include "Orbelline/Camera/GlobeCameraMath.h"
#include "Orbelline/Navigation/Compass.h"

#include <EngineLog.h>
#include <GeometryHelpers.h>
#include <util.h>

#include <OgreCamera.h>
#include <OgreRay.h>
#include <OgreSceneNode.h>
#include <OgreSphere.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace Orbelline3D
{
namespace
{
const int kLookAt = 1;
const int kNorthTurn = 2;
const int kOrbitalControlledCameraFlyIn = 3;
// The least turn an animated look makes: 0.01 degree.
const float kLeastTurn = 0.00017453292f;

// The colatitude of a camera frame as a turn about its own x axis: 0 above
// the north pole, pi above the south pole.
float FrameColatitude(const Ogre::Vector3& x, const Ogre::Vector3& y)
{
    return -std::atan2(y.crossProduct(Ogre::Vector3::UNIT_Z).dotProduct(x), y.dotProduct(Ogre::Vector3::UNIT_Z));
}
}

COrbitalControlledCamera::COrbitalControlledCamera(Ogre::Camera* camera, TuningControl* tuning)
    : COrbellineAnimableCamera(camera, tuning)
{
}

void COrbitalControlledCamera::LoadParameters(const std::string& name, Ogre::SceneNode* globeNode,
                                              const std::string& suffix)
{
    m_GlobeNode = globeNode;
    m_Orbit = m_Base = Ogre::Quaternion::IDENTITY;
    m_MinScalePitch = 0.0f;
    const std::string prefix = "Camera." + name + ".";
    if (!suffix.empty())
    {
        for (const char* key : {"Pitch", "Scale.Min", "Scale.Max"})
            GetParameter(prefix + key + suffix, GetParameter(prefix + key, 0.0f));
        m_HasVariant = true;
    }

    AddParameterLink(prefix + "FOV", [this](float value) {
        m_Fov = value;
        m_EffectiveFov = m_CurrentFov = value * m_FovFactor;
    });
    auto pitchLink = [this](float& field) {
        return [this, &field](float value) {
            field = value * kDegToRad;
            SetZoom(m_Zoom);
        };
    };
    AddParameterLink(prefix + "Pitch", pitchLink(m_Pitch));
    AddParameterLink(prefix + "Pitch" + suffix, pitchLink(m_VariantPitch));
    AddParameterLink(prefix + "MinScalePitch", pitchLink(m_MinScalePitch));
    GetParameter(prefix + "MaxScalePitch", VariantPitch() * kRadToDeg);
    AddParameterLink(prefix + "MaxScalePitch", pitchLink(m_MaxScalePitch));
    AddParameterLink(prefix + "OrbitRadius", [this](float value) { m_OrbitRadius = m_Distance = value; });
    AddParameterLink(prefix + "ObjectRadius", [this](float value) { m_ObjectRadius = value; });
    auto store = [](float& field) { return [&field](float value) { field = value; }; };
    AddParameterLink(prefix + "Scale.Min", store(m_ScaleMin));
    AddParameterLink(prefix + "Scale.Min" + suffix, store(m_VariantScaleMin));
    AddParameterLink(prefix + "Scale.Mid", store(m_ScaleMid));
    AddParameterLink(prefix + "Scale.Max", store(m_ScaleMax));
    AddParameterLink(prefix + "Scale.Max" + suffix, store(m_VariantScaleMax));
    if (m_TuningControl)
        m_Gyro.AddToTuning(m_TuningControl, prefix + "Gyro");
    SetZoom(0.0f);
}

void COrbitalControlledCamera::SetFixedModeLimits(float north, float south)
{
    m_NorthLimitFull = 180.0f - north;
    m_SouthLimitFull = 540.0f - south;
}

bool COrbitalControlledCamera::IsAnimating()
{
    return m_Dragging || !m_Inertia.IsZero() || m_AnimationKind != 0 || m_PendingToggle;
}

bool COrbitalControlledCamera::IsMoving()
{
    return m_StillFrames < m_StillThreshold || m_AnimationKind != 0 || m_Gyro.IsActive();
}

void COrbitalControlledCamera::SetCompassShown(bool shown)
{
    if (m_Compass)
        m_Compass->shown = shown;
}

void COrbitalControlledCamera::ApplyClipDistances()
{
    const std::pair<float, float> clip = GetClipDistances();
    // A camera inside the globe has no near distance of its own to use.
    if (clip.first > 0.0f)
        m_Camera->setNearClipDistance(clip.first);
    m_Camera->setFarClipDistance(clip.second);
}

void COrbitalControlledCamera::InitView()
{
    StopAnimation();
    StopRotation();
    if (m_Camera)
    {
        ShowFieldOfView(m_Camera, m_CurrentFov);
        ApplyClipDistances();
    }
    SetCompassShown(!m_NorthLock);
}

void COrbitalControlledCamera::Deactivate()
{
    SetCompassShown(true);
    COrbellineCamera::Deactivate();
}

std::pair<float, float> COrbitalControlledCamera::GetClipDistances()
{
    return {(m_Distance - m_ObjectRadius) * 0.5f, 2.0f * m_Distance};
}

Ogre::Vector3 COrbitalControlledCamera::GlobeCentre() const
{
    return m_GlobeNode ? m_GlobeNode->_getDerivedPosition() : Ogre::Vector3::ZERO;
}

void COrbitalControlledCamera::UpdatePosition()
{
    m_CameraNode->setPosition(GlobeCentre() + m_Distance * m_Orbit.yAxis());
}

bool COrbitalControlledCamera::PickGlobePoint(float x, float y, Ogre::Sphere& sphere, Ogre::Ray& ray, float& distance)
{
    sphere = Ogre::Sphere(Ogre::Vector3::ZERO, m_ObjectRadius);
    if (!m_Camera)
        return false;
    ray = m_Camera->getCameraToViewportRay(x, y);
    return IntersectSphere(ray, sphere.getCenter(), sphere.getRadius(), distance);
}

bool COrbitalControlledCamera::PickGlobePoint(float x, float y, Ogre::Vector3& point)
{
    Ogre::Sphere sphere;
    Ogre::Ray ray;
    float distance = 0.0f;
    if (!PickGlobePoint(x, y, sphere, ray, distance))
        return false;
    point = ray.getPoint(distance);
    return true;
}

bool COrbitalControlledCamera::HitGlobe(const Ogre::Vector2& point, float radius, Ogre::Vector3& hit)
{
    if (!m_Camera)
        return false;
    const Ogre::Ray ray = m_Camera->getCameraToViewportRay(point.x, point.y);
    float distance = 0.0f;
    if (!IntersectSphere(ray, GlobeCentre(), radius, distance))
        return false;
    hit = ray.getPoint(distance);
    return true;
}

Ogre::Vector3 COrbitalControlledCamera::GetTargetPoint()
{
    const Ogre::Vector2 centre = ViewCentre();
    Ogre::Vector3 point;
    return PickGlobePoint(centre.x, centre.y, point) ? point : Ogre::Vector3::ZERO;
}

float COrbitalControlledCamera::GetScale()
{
    if (m_Zoom >= 0.0f)
        return (1.0f - m_Zoom) * m_ScaleMid + m_Zoom * m_ScaleMax;
    return (1.0f + m_Zoom) * m_ScaleMid - m_Zoom * m_ScaleMin;
}

float COrbitalControlledCamera::GetRelativeScale()
{
    return m_ScaleMid / GetScale();
}

float COrbitalControlledCamera::GetPitchForZoom(float z) const
{
    const float pitch = VariantPitch();
    const float scaleMin = m_HasVariant ? m_VariantScaleMin : m_ScaleMin;
    const float scaleMax = m_HasVariant ? m_VariantScaleMax : m_ScaleMax;
    if (std::fabs(m_ScaleMid - scaleMin) < kCameraEpsilon)
        return pitch;
    float u = z + 1.0f;
    if (std::fabs(m_ScaleMid - scaleMax) < kCameraEpsilon)
        u *= 0.5f;
    if (u > 1.0f)
    {
        const float t = std::clamp(u - 1.0f, 0.0f, 1.0f);
        return t * m_MaxScalePitch + (1.0f - t) * pitch;
    }
    const float t = std::clamp(u, 0.0f, 1.0f);
    return (1.0f - t) * m_MinScalePitch + t * pitch;
}

float COrbitalControlledCamera::GetDistanceForZoom(float z) const
{
    const float outRange = m_ScaleMid - m_VariantScaleMin;
    const float inRange = std::fabs(m_ScaleMid - m_VariantScaleMax);
    if (std::fabs(outRange) < kCameraEpsilon || (inRange > kCameraEpsilon && z >= 0.0f))
        return m_OrbitRadius;
    if (inRange < kCameraEpsilon)
        z = z * 0.5f - 0.5f;
    return m_OrbitRadius / (1.0f + std::sin(outRange * z * Ogre::Math::HALF_PI));
}

float COrbitalControlledCamera::GetFovDivisor(float z) const
{
    if (std::fabs(m_ScaleMid - m_VariantScaleMax) < kCameraEpsilon)
        return m_ScaleMid;
    if (std::fabs(m_ScaleMid - m_VariantScaleMin) > kCameraEpsilon)
        return z > 0.0f ? (1.0f - z) * m_ScaleMid + z * m_VariantScaleMax : m_ScaleMid;
    const float w = (z + 1.0f) * 0.5f;
    return (1.0f - w) * m_ScaleMid + w * m_VariantScaleMax;
}

float COrbitalControlledCamera::GetFovForZoom(float z) const
{
    return m_EffectiveFov / GetFovDivisor(z);
}

void COrbitalControlledCamera::SetZoom(float zoom)
{
    m_Zoom = zoom;
    SetPitch(GetPitchForZoom(zoom), true);
    m_CurrentFov = GetFovForZoom(zoom);
    ShowFieldOfView(m_Camera, m_CurrentFov);
    m_Distance = GetDistanceForZoom(zoom);
    if (IsCameraAttached())
        ApplyClipDistances();
    ApplyPose();
}

void COrbitalControlledCamera::SetFovFactor(float factor)
{
    m_FovFactor = factor;
    m_EffectiveFov = m_Fov * factor;
}

void COrbitalControlledCamera::SetPitch(float pitch, bool apply)
{
    if (m_Camera && apply)
    {
        ApplyPose();
        const float offset = pitch - Ogre::Math::HALF_PI;
        m_Pending = Ogre::Quaternion(Ogre::Radian(offset - m_PitchOffset), m_CameraNode->getOrientation().xAxis());
        m_PitchOffset = offset;
        ApplyPose();
    }
    else
        m_PitchOffset = pitch - Ogre::Math::HALF_PI;
    if (m_NorthLock && apply)
    {
        RotateView(0.0f, 0.0f, true);
        ApplyPose();
    }
}

void COrbitalControlledCamera::ApplyPose()
{
    if (m_AnimationKind == kOrbitalControlledCameraFlyIn)
        return;
    const Ogre::Vector3 y = (m_Pending * m_Orbit.yAxis()).normalisedCopy();
    const Ogre::Vector3 z = (m_Pending * m_Orbit.zAxis()).normalisedCopy();
    const Ogre::Vector3 x = y.crossProduct(z);
    m_StillFrames = IsExactIdentity(m_Pending) ? m_StillFrames + 1 : 0;
    m_Pending = Ogre::Quaternion::IDENTITY;

    const float gyroPitch = m_Gyro.GetPitch();
    const float gyroYaw = m_Gyro.GetYaw();
    Ogre::Quaternion gyro = Ogre::Quaternion::IDENTITY;
    if (m_Camera)
        gyro = Ogre::Quaternion(Ogre::Radian(gyroPitch), m_Camera->getDerivedRight()) *
               Ogre::Quaternion(Ogre::Radian(gyroYaw), m_Camera->getDerivedUp());

    const Ogre::Vector3 centre = GlobeCentre();
    const Ogre::Vector3 offset = m_Distance * y;
    Ogre::Vector3 position = centre + offset;
    if (std::fabs(gyroPitch) > kCameraEpsilon || std::fabs(gyroYaw) > kCameraEpsilon)
    {
        // The device tilt turns the camera about the point it looks at.
        const Ogre::Vector3 target = GetTargetPoint();
        position = target + gyro * (centre + offset - target);
    }
    m_Orbit = FromAxes(x, y, z);
    m_FrameRotation = m_CameraNode->getPosition().getRotationTo(position, Ogre::Vector3::ZERO);

    m_CameraNode->setPosition(position);
    m_CameraNode->setOrientation(gyro * m_Orbit);
    m_CameraNode->pitch(Ogre::Radian(m_PitchOffset + m_ExtraPitch), Ogre::Node::TS_LOCAL);
    m_CameraNode->yaw(Ogre::Radian(m_ExtraYaw), Ogre::Node::TS_LOCAL);
    m_CameraNode->roll(Ogre::Radian(m_Gyro.GetRoll() + m_ExtraRoll), Ogre::Node::TS_LOCAL);
}

void COrbitalControlledCamera::Pan(float x, float y, bool inertia)
{
    if (!m_Camera || m_AnimationKind != 0)
        return;
    Ogre::Vector3 point;
    if (!PickGlobePoint(x, y, point))
    {
        EndPan(inertia);
        return;
    }
    if (!m_Dragging)
    {
        m_DragPoint = point;
        m_Dragging = true;
        m_Inertia.StartDrag();
        return;
    }

    Ogre::Quaternion step = Ogre::Quaternion::IDENTITY;
    float yaw = 0.0f;
    float pitch = 0.0f;
    if (!m_NorthLock)
    {
        step = point.getRotationTo(m_DragPoint, Ogre::Vector3::ZERO);
        Ogre::Vector3 axis;
        const float angle = RotationAngle(step, &axis);
        // Far from the point under the camera the globe turns in small steps.
        if (AngleBetween(m_Orbit.yAxis(), point) > 0.5f && angle > 0.07f)
            step = Ogre::Quaternion(Ogre::Radian(0.07f), axis);
        m_DragPoint = step * point;
        m_Pending = step;
    }
    else
    {
        yaw = SignedAngleAbout(Ogre::Vector3::UNIT_Z, point, m_DragPoint);
        const float polar = std::min(AngleBetween(m_DragPoint, Ogre::Vector3::UNIT_Z),
                                     AngleBetween(m_DragPoint, Ogre::Vector3::NEGATIVE_UNIT_Z)) *
                            kRadToDeg;
        // No turn about the axis right at a pole, where it would spin the view.
        if (polar <= 10.0f)
            yaw *= 1.0f - std::cos(std::clamp((polar - 2.5f) * 0.13333334f, 0.0f, 1.0f) * Ogre::Math::HALF_PI);
        const Ogre::Vector3 turned = Ogre::Quaternion(Ogre::Radian(yaw), Ogre::Vector3::UNIT_Z) * point;
        pitch = SignedAngleAbout(m_Orbit.xAxis(), turned, m_DragPoint);
        RotateView(yaw, pitch, true);
        m_DragPoint = m_Pending * point;
    }

    if (inertia)
        m_Inertia.TakeDragStep(m_NorthLock, step, yaw, pitch);
}

void COrbitalControlledCamera::EndPan(bool keepInertia)
{
    m_Dragging = false;
    if (!keepInertia)
        m_Inertia.Clear();
}

void COrbitalControlledCamera::StopRotation()
{
    m_Inertia.Clear();
    m_Pending = Ogre::Quaternion::IDENTITY;
}

void COrbitalControlledCamera::ApplyInertia()
{
    if (!m_Dragging)
        m_Inertia.Coast(m_NorthLock, m_Pending, [this](float yaw, float pitch) { RotateView(yaw, pitch, true); });
}

void COrbitalControlledCamera::RotateView(float yaw, float pitch, bool limited)
{
    if (!m_Camera)
        return;
    const Ogre::Vector3 yawAxis = m_NorthLock ? Ogre::Vector3::UNIT_Z : -m_Orbit.zAxis();
    if (m_NorthLock && limited)
        LimitLatitude(pitch, &pitch);
    m_Pending = Ogre::Quaternion(Ogre::Radian(yaw), yawAxis) * Ogre::Quaternion(Ogre::Radian(pitch), m_Orbit.xAxis());
}

float COrbitalControlledCamera::NorthLimit() const
{
    const float pitch = VariantPitch();
    const float f = pitch > 0.0f ? (m_PitchOffset + Ogre::Math::HALF_PI) / pitch : 0.0f;
    return (1.0f - f) * m_NorthLimitZero + f * m_NorthLimitFull;
}

bool COrbitalControlledCamera::LimitLatitude(float step, float* allowed)
{
    const float pitch = VariantPitch();
    const float f = pitch > 0.0f ? (m_PitchOffset + Ogre::Math::HALF_PI) / pitch : 0.0f;
    const float north = NorthLimit();
    const float south = (1.0f - f) * m_SouthLimitZero + f * m_SouthLimitFull;
    float colatitude = FrameColatitude(m_Orbit.xAxis(), m_Orbit.yAxis());
    float limit = step;
    bool limitedNow = false;
    if (std::fabs(colatitude) < Ogre::Math::HALF_PI && colatitude + step < north * kDegToRad)
    {
        limit = (north - colatitude * kRadToDeg) * kDegToRad;
        limitedNow = true;
    }
    else if (std::fabs(colatitude) > Ogre::Math::HALF_PI)
    {
        if (colatitude < 0.0f)
            colatitude += Ogre::Math::TWO_PI;
        if (colatitude + step > south * kDegToRad)
        {
            limit = (south - colatitude * kRadToDeg) * kDegToRad;
            limitedNow = true;
        }
    }
    if (allowed)
        *allowed = limit;
    return limitedNow;
}

void COrbitalControlledCamera::Pan(float dx, float dy)
{
    if (!m_Camera || m_AnimationKind != 0)
        return;
    EndPan(false);
    Ogre::Vector3 centre;
    if (m_NorthLock && HitGlobe(ViewCentre(), m_ObjectRadius, centre))
    {
        // The same step covers more longitude near the poles, at most fivefold.
        const float a = AngleBetween(centre - GlobeCentre(), Ogre::Vector3::UNIT_Z);
        dx /= std::max(std::fabs(std::sin(a)), 0.2f);
    }
    RotateView(m_PanStep * dx, m_PanStep * dy, true);
    if (std::fabs(dx) > kCameraEpsilon || std::fabs(dy) > kCameraEpsilon)
        m_StillFrames = 0;
}

void COrbitalControlledCamera::Rotate(float angle, float x, float y)
{
    if (!m_Camera || m_AnimationKind != 0)
        return;
    Ogre::Vector3 picked;
    if (PickGlobePoint(x, y, picked))
    {
        const Ogre::Vector3 n = picked.normalisedCopy();
        Ogre::Quaternion twist(Ogre::Radian(angle), n);
        if (m_NorthLock)
        {
            // Only a twist near a pole turns the globe, fading out 25 degrees away.
            float a = AngleBetween(n, Ogre::Vector3::UNIT_Z);
            Ogre::Vector3 axis = Ogre::Vector3::UNIT_Z;
            if (a > Ogre::Math::HALF_PI)
            {
                axis = Ogre::Vector3::NEGATIVE_UNIT_Z;
                a = Ogre::Math::PI - a;
            }
            const float degrees = a * kRadToDeg;
            twist = degrees < 25.0f ? Ogre::Quaternion(Ogre::Radian((25.0f - degrees) * 0.04f * angle), axis)
                                    : Ogre::Quaternion::IDENTITY;
        }
        m_Orbit = FromAxes(twist * m_Orbit.xAxis(), twist * m_Orbit.yAxis(), twist * m_Orbit.zAxis());
    }
    Update();
    if (std::fabs(angle) > kCameraEpsilon)
        m_StillFrames = 0;
}

void COrbitalControlledCamera::LookAt(const Ogre::Vector3& point)
{
    if (!m_Camera)
        return;
    Update();
    Ogre::Vector3 hit;
    if (!HitGlobe(ViewCentre(), m_ObjectRadius, hit))
        return;
    const Ogre::Vector3 centre = GlobeCentre();
    const Ogre::Quaternion turn = (hit - centre).getRotationTo(point - centre, Ogre::Vector3::ZERO);
    EndPan(false);
    StopRotation();
    m_Pending = turn;
    Update();
}

void COrbitalControlledCamera::LookAt(float latitude, float longitude)
{
    Ogre::Vector3 point;
    SphericalToCartesian(point, latitude, longitude, m_ObjectRadius);
    if (m_NorthLock)
        LookAtNorthLocked(point, m_Zoom, true);
    else
        LookAt(point);
}

void COrbitalControlledCamera::MeasureAtZoom(float zoom, const std::function<void()>& measure)
{
    Update();
    m_Base = m_Orbit;
    const float distance = m_Distance;
    const float pitchOffset = m_PitchOffset;
    const float nearClip = m_Camera->getNearClipDistance();
    const float farClip = m_Camera->getFarClipDistance();
    m_Distance = GetDistanceForZoom(zoom);
    m_PitchOffset = GetPitchForZoom(zoom) - Ogre::Math::HALF_PI;
    Update();
    ApplyClipDistances();
    measure();
    m_Distance = distance;
    m_PitchOffset = pitchOffset;
    Update();
    m_Camera->setNearClipDistance(nearClip);
    m_Camera->setFarClipDistance(farClip);
}

void COrbitalControlledCamera::LookAtAnimated(const Ogre::Vector3& point, float zoom)
{
    if (m_AnimationKind != 0 || !m_Camera)
        return;
    m_FlyToTarget = point;
    if (m_NorthLock)
    {
        LookAtNorthLocked(point, zoom, false);
        return;
    }
    Ogre::Quaternion turn = Ogre::Quaternion::IDENTITY;
    MeasureAtZoom(zoom, [&] {
        const Ogre::Vector3 centre = GlobeCentre();
        Ogre::Vector3 hit;
        if (HitGlobe(ViewCentre(), (point - centre).length(), hit))
            turn = (hit - centre).getRotationTo(point - centre, Ogre::Vector3::ZERO);
    });

    m_SlerpFrom = Ogre::Quaternion::IDENTITY;
    m_SlerpTo = turn;
    Ogre::Vector3 axis;
    float angle = RotationAngle(turn, &axis);
    if (angle * kRadToDeg < 0.01f)
    {
        m_SlerpTo = Ogre::Quaternion(Ogre::Radian(kLeastTurn), axis);
        angle = kLeastTurn;
    }
    StartAnimation(kLookAt, LookDuration(angle * kRadToDeg));
}

void COrbitalControlledCamera::LookAtNorthLocked(const Ogre::Vector3& point, float zoom, bool immediate)
{
    if (!m_Camera)
        return;
    float yaw = 0.0f;
    float pitch = 0.0f;
    MeasureAtZoom(zoom, [&] {
        const Ogre::Vector3 centre = GlobeCentre();
        const Ogre::Vector3 target = point - centre;
        Ogre::Vector3 hit;
        if (!HitGlobe(ViewCentre(), target.length(), hit))
            return;
        const Ogre::Vector3 from = hit - centre;
        auto pitchFor = [&](float turn) {
            const Ogre::Quaternion yawed(Ogre::Radian(turn), Ogre::Vector3::UNIT_Z);
            return SignedAngleAbout(yawed * m_Camera->getDerivedRight(), yawed * from, target);
        };
        yaw = SignedAngleAbout(Ogre::Vector3::UNIT_Z, from, target);
        pitch = pitchFor(yaw);
        if (std::fabs(yaw) < 0.01f * kDegToRad && std::fabs(pitch) < 0.01f * kDegToRad)
            yaw += kLeastTurn;
        // Past the latitude limit the camera goes round to the other side of the pole.
        if (LimitLatitude(pitch, nullptr))
        {
            yaw += yaw >= 0.0f ? -Ogre::Math::PI : Ogre::Math::PI;
            pitch = pitchFor(yaw);
        }
    });
    m_SlerpFrom = m_SlerpTo = Ogre::Quaternion::IDENTITY;
    if (immediate)
    {
        RotateView(yaw, pitch, false);
        Update();
        return;
    }
    m_LookYaw = yaw;
    m_LookPitch = pitch;
    StartAnimation(kLookAt, LookDuration(std::max(std::fabs(yaw), std::fabs(pitch)) * kRadToDeg));
}

void COrbitalControlledCamera::RotateToNorth(bool animated)
{
    if (m_AnimationKind != 0 || !m_Camera)
        return;
    const Ogre::Vector3 centre = GlobeCentre();
    Ogre::Vector3 hit;
    if (!HitGlobe(ViewCentre(), m_ObjectRadius, hit))
    {
        LogEngineMessage(FormatString("%s: Can not find intersection.", __PRETTY_FUNCTION__));
        return;
    }
    const Ogre::Vector3 target = (hit - centre).normalisedCopy();
    const Ogre::Vector2 compassPoint =
        m_Compass ? m_Compass->GetScreenPosition(m_Camera->getViewport()) : Ogre::Vector2(0.5f, 0.5f);
    Ogre::Vector3 compass = -m_Camera->getDerivedUp();
    if (HitGlobe(compassPoint, m_ObjectRadius, hit))
        compass = (hit - centre).normalisedCopy();

    // Turn about the view centre, or about the compass when that is nearer the pole.
    const Ogre::Vector3& pole = Ogre::Vector3::UNIT_Z;
    float w = (pole - compass).length() > (target - compass).length() ? 1.0f : 0.0f;
    const bool northVisible = m_Camera->isVisible(centre + pole * m_ObjectRadius);
    const bool southVisible = m_Camera->isVisible(centre - pole * m_ObjectRadius);
    if (AngleBetween(pole, compass) > Ogre::Math::HALF_PI && (target - compass).length() > 0.1f && southVisible)
        w = 0.0f;
    if ((!northVisible && !southVisible) || !animated)
        w = 1.0f;
    const Ogre::Vector3 pivot = (w * target + (1.0f - w) * compass).normalisedCopy();
    const Ogre::Vector3 reference = (target - pivot) * (1.0f - w) - m_Orbit.zAxis() * w;
    const Ogre::Vector3 north = pole - pivot;
    const float angle = SignedAngleAbout(pivot, -PerpendicularPart(north, pivot), -PerpendicularPart(reference, pivot));

    m_Base = m_Orbit;
    m_SlerpFrom = Ogre::Quaternion::IDENTITY;
    m_SlerpTo = Ogre::Quaternion(Ogre::Radian(-angle), pivot);

    // North up, but not closer to the pole than the limit.
    const Ogre::Vector3 x1 = m_SlerpTo * m_Orbit.xAxis();
    const float colatitude = FrameColatitude(x1, m_SlerpTo * m_Orbit.yAxis());
    const float limit = NorthLimit();
    if (std::fabs(colatitude) < Ogre::Math::HALF_PI && colatitude < limit * kDegToRad)
        m_SlerpTo = Ogre::Quaternion(Ogre::Radian((limit - colatitude * kRadToDeg) * kDegToRad), x1) * m_SlerpTo;

    if (animated)
        StartAnimation(kNorthTurn, GetAnimationDuration(angle));
    else
    {
        Update();
        m_Pending = m_SlerpTo;
    }
}

void COrbitalControlledCamera::StopAnimation()
{
    if (!m_PendingToggle && m_AnimationKind != kOrbitalControlledCameraFlyIn)
        m_AnimationKind = 0;
}

void COrbitalControlledCamera::ToggleNorthLock()
{
    // A second request before the switch takes hold cancels the first.
    m_PendingToggle = !m_PendingToggle;
    m_Inertia.Clear();
    const bool lockedAfter = m_NorthLock != m_PendingToggle;
    if (lockedAfter)
        RotateToNorth(false);
    else if (m_NorthLock)
        SetCompassShown(false);
}

void COrbitalControlledCamera::ApplyPendingToggle()
{
    if (!m_PendingToggle)
        return;
    m_NorthLock = !m_NorthLock;
    m_PendingToggle = false;
    SetCompassShown(!m_NorthLock);
}

void COrbitalControlledCamera::Update()
{
    if (!m_Camera)
        return;
    const int kind = m_AnimationKind;
    if (kind == 0)
        ApplyPendingToggle();
    else
    {
        float progress = GetAnimationProgress();
        if (progress >= 1.0f)
        {
            m_AnimationKind = 0;
            progress = 1.0f;
        }
        const float eased = EaseInOut(progress);
        if (kind == kLookAt && m_NorthLock)
        {
            m_Orbit = m_Base;
            RotateView(eased * m_LookYaw, eased * m_LookPitch, false);
        }
        else if (kind == kLookAt || kind == kNorthTurn)
        {
            m_Orbit = m_Base;
            m_Pending = Ogre::Quaternion::Slerp(eased, m_SlerpFrom, m_SlerpTo, false);
            if (eased != 0.0f && IsExactIdentity(m_Pending))
                m_AnimationKind = 0;
        }
        else if (kind == kOrbitalControlledCameraFlyIn)
        {
            const Ogre::Quaternion arc = Ogre::Quaternion::Slerp(
                eased, Ogre::Quaternion::IDENTITY,
                m_FlightStartPosition.getRotationTo(m_FlightEndPosition, Ogre::Vector3::ZERO), true);
            const Ogre::Vector3 direction = (arc * m_FlightStartPosition).normalisedCopy();
            const float zoom = (1.0f - eased) * m_FlightStartZoom + eased * m_FlightEndZoom;
            m_CameraNode->setPosition(direction * GetDistanceForZoom(zoom));
            m_CameraNode->setOrientation(
                Ogre::Quaternion::Slerp(eased, m_FlightStartOrientation, m_FlightEndOrientation, true));
            if (m_AnimationKind == 0)
            {
                m_Orbit = m_Base;
                m_Pending = Ogre::Quaternion::IDENTITY;
            }
            return;
        }
    }
    m_Gyro.Update();
    ApplyPose();
    ApplyInertia();
}

void COrbitalControlledCamera::Activate(Ogre::Camera* camera, const Ogre::Vector3& position,
                                        const Ogre::Quaternion& previousOrientation,
                                        const Ogre::Quaternion& viewRotation)
{
    m_AnimationKind = 0;
    AttachCamera(camera);
    ApplyPendingToggle();
    m_FlightStartPosition = position;
    m_FlightStartOrientation = viewRotation * previousOrientation;
    m_FlightStartZoom = m_Zoom;
    m_FlightEndZoom = 0.0f;

    const float startPitch = GetPitchForZoom(m_FlightStartZoom) - Ogre::Math::HALF_PI;
    SetZoom(0.0f);
    m_Orbit = Ogre::Quaternion(Ogre::Radian(m_PitchOffset - startPitch), previousOrientation.xAxis()) *
              previousOrientation;
    m_Base = m_Orbit;
    auto setFlightEnd = [this] {
        m_FlightEndPosition = GlobeCentre() + m_Orbit.yAxis() * m_Distance;
        m_FlightEndOrientation = Ogre::Quaternion(Ogre::Radian(m_PitchOffset), m_Orbit.xAxis()) * m_Orbit;
    };
    setFlightEnd();
    if (m_NorthLock)
    {
        m_CameraNode->setPosition(m_FlightEndPosition);
        m_CameraNode->setOrientation(m_FlightEndOrientation);
        m_CameraNode->_update(false, false);
        RotateToNorth(true);
        m_Orbit = m_SlerpTo * m_Orbit;
        setFlightEnd();
        m_Base = m_Orbit;
    }
    const std::pair<float, float> clip = GetClipDistances();
    SetZoom(m_FlightStartZoom);
    if (clip.first > 0.0f)
        m_Camera->setNearClipDistance(clip.first);
    StartAnimation(kOrbitalControlledCameraFlyIn, GetAnimationDuration(m_FlightEndOrientation * m_FlightStartOrientation.Inverse()));
    Update();
}

void COrbitalControlledCamera::SetPan(Ogre::Quaternion orientation)
{
    m_Orbit = m_Base = orientation;
    Update();
}

void COrbitalControlledCamera::OnGyroRotation(const Ogre::Radian& angle, const Ogre::Vector3& axis)
{
    m_Gyro.AddRotation(angle, axis, m_Zoom);
}

void COrbitalControlledCamera::SetGyroSensitivity(float t)
{
    m_Gyro.SetSensitivity(t);
}

bool COrbitalControlledCamera::RestoreState(const std::string& state)
{
    const size_t colon = state.find(':');
    std::vector<float> m = ReadFloatList(std::string_view(state).substr(0, colon));
    if (m.size() != 16)
        m = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    const Ogre::Vector3 firstRow(m[0], m[1], m[2]);
    if (firstRow.squaredLength() >= 1e-12f)
    {
        const Ogre::Vector3 y = firstRow;
        const Ogre::Vector3 z = -Ogre::Vector3(m[4], m[5], m[6]);
        m_Orbit = FromAxes(y.crossProduct(z), y, z);
        // Axes too long for floats, or zero, parallel or skewed ones, make no
        // frame: the camera node would refuse it or draw the globe sheared,
        // and every later pose would keep the damage. A saved frame written
        // with a few digits is a rotation to well within the tolerance.
        if (m_Orbit.isNaN() || std::fabs(m_Orbit.Dot(m_Orbit) - 1.0f) > 1e-3f)
        {
            m_Orbit = Ogre::Quaternion::IDENTITY;
            Update();
            return false;
        }
        m_Orbit.normalise();
        m_PitchOffset = m[3];
    }
    else
    {
        const Ogre::Quaternion q(m[8], m[9], m[10], m[11]);
        const float length = std::sqrt(q.Dot(q));
        // Written the other way round, a NaN length fails too.
        if (!(length >= 0.9999999f && length <= 1.0000001f))
        {
            m_Orbit = Ogre::Quaternion::IDENTITY;
            Update();
            return false;
        }
        m_Orbit = q;
    }
    if (colon != std::string::npos)
    {
        const size_t end = state.find(':', colon + 1);
        std::vector<float> extra = ReadFloatList(std::string_view(state).substr(colon + 1, end - colon - 1));
        if (extra.size() != 4)
            extra = {0, 0, 0, 0};
        m_ExtraPitch = extra[0];
        m_ExtraYaw = extra[1];
        m_ExtraRoll = extra[2];
    }
    Update();
    return true;
}
}
