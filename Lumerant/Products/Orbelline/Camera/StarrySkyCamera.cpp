#include "Orbelline/Camera/StarrySkyCamera.h"

#include "Orbelline/Camera/GlobeCameraMath.h"

#include <OgreCamera.h>
#include <OgreMath.h>
#include <OgreRay.h>
#include <OgreSceneNode.h>
#include <OgreSphere.h>

#include <algorithm>
#include <cmath>

namespace Orbelline3D
{
namespace
{
const int kStarrySkyCameraLookAt = 1;
const int kStarrySkyCameraNorthTurn = 2;
const float kNearClip = 10000.0f;
const float kFarClip = 3.3e8f;
const std::string kStarrySkyCameraPrefix = "Camera.StarrySky.";
}

CStarrySkyCamera::CStarrySkyCamera(Ogre::Camera* camera, TuningControl* tuning)
    : COrbellineAnimableCamera(camera, tuning)
{
}

void CStarrySkyCamera::LoadParameters(const std::string&, Ogre::SceneNode*, const std::string& suffix)
{
    GetParameter(kStarrySkyCameraPrefix + "FOV", m_Fov);
    GetParameter(kStarrySkyCameraPrefix + "MinFOV", m_MinFov);
    m_MaxFov = GetParameter(kStarrySkyCameraPrefix + "MaxFOV", m_MaxFov);
    GetParameter(kStarrySkyCameraPrefix + "MaxFOV" + suffix, m_MaxFov);
    m_DeviceSuffix = !suffix.empty();
    AddParameterLink(kStarrySkyCameraPrefix + "FOV", kStarrySkyCameraPrefix + "MinFOV", kStarrySkyCameraPrefix + "MaxFOV", kStarrySkyCameraPrefix + "MaxFOV" + suffix,
                     [this](float fov, float minimum, float maximum, float deviceMaximum) {
                         m_MaxFov = maximum;
                         m_DeviceMaxFov = deviceMaximum;
                         m_MinFov = std::min(minimum, maximum);
                         m_Fov = std::min(std::max(fov, m_MinFov), m_MaxFov);
                         SetZoom(m_Zoom);
                     });
    AddParameterLink(kStarrySkyCameraPrefix + "StartAngle", [this](float degrees) { m_StartAngle = degrees; });
    m_GlobeRadius = GetParameter("OrbellineRadius", 0.0f);
    AddParameterLink(kStarrySkyCameraPrefix + "ObserverHeight", [this](float height) {
        m_ObserverHeight = height;
        m_CameraNode->setPosition(m_CameraNode->getPosition().normalisedCopy() * (m_GlobeRadius + height));
    });
    if (m_TuningControl)
        m_Gyro.AddToTuning(m_TuningControl, kStarrySkyCameraPrefix + "Gyro");
}

bool CStarrySkyCamera::IsAnimating()
{
    return m_Panning || !m_Inertia.IsZero() || m_AnimationKind != 0;
}

bool CStarrySkyCamera::IsMoving()
{
    return m_StillFrames < m_StillThreshold || m_AnimationKind != 0 || m_Gyro.IsActive();
}

std::pair<float, float> CStarrySkyCamera::GetClipDistances()
{
    return {kNearClip, kFarClip};
}

void CStarrySkyCamera::InitView()
{
    ApplyFov(GetFov(m_Zoom));
    if (!m_Camera)
        return;
    m_Camera->setNearClipDistance(kNearClip);
    m_Camera->setFarClipDistance(kFarClip);
}

float CStarrySkyCamera::GetFov(float zoom) const
{
    if (zoom >= 0.0f)
        return (1.0f - zoom) * m_Fov + zoom * m_MinFov;
    return (1.0f + zoom) * m_Fov - zoom * (m_DeviceSuffix ? m_DeviceMaxFov : m_MaxFov);
}

void CStarrySkyCamera::ApplyFov(float fov)
{
    ShowFieldOfView(m_Camera, m_Blend.Blend(fov));
}

void CStarrySkyCamera::SetZoom(float zoom)
{
    m_Zoom = zoom;
    ApplyFov(GetFov(zoom));
}

float CStarrySkyCamera::GetRelativeScale()
{
    return std::sqrt(GetFov(m_Zoom) / m_Fov);
}

float CStarrySkyCamera::GetScale()
{
    return m_Fov / GetFov(m_Zoom);
}

Ogre::Vector3 CStarrySkyCamera::Up() const
{
    return m_Camera->getDerivedPosition().normalisedCopy();
}

float CStarrySkyCamera::GetVerticalAngle() const
{
    const Ogre::Vector3 up = Up();
    const Ogre::Vector3 z = m_View.zAxis();
    return std::atan2(z.crossProduct(up).dotProduct(m_View.xAxis()), z.dotProduct(up)) * kRadToDeg;
}

void CStarrySkyCamera::RotateView(float yaw, float pitch)
{
    if (!m_Camera)
        return;
    const Ogre::Vector3 yawAxis = m_Upright ? Up() : m_View.yAxis();
    if (m_Upright)
    {
        const float c = GetVerticalAngle();
        float p = pitch * kRadToDeg;
        if (std::fabs(c - p) - 179.0f > 0.01f)
            p = c + std::copysign(179.0f, p);
        const float d = c - p;
        if (d * c < 0.0f || (std::fabs(c) > std::fabs(d) && std::fabs(d) < 1.0f))
            p = c - std::copysign(1.0f, p);
        pitch = p * kDegToRad;
    }
    m_Pending = Ogre::Quaternion(Ogre::Radian(yaw), yawAxis) * Ogre::Quaternion(Ogre::Radian(pitch), m_View.xAxis());
}

void CStarrySkyCamera::Update()
{
    if (!m_Camera)
        return;
    const int kind = m_AnimationKind;
    if (kind == kStarrySkyCameraLookAt || kind == kStarrySkyCameraNorthTurn)
    {
        float t = GetAnimationProgress();
        if (t >= 1.0f)
        {
            m_AnimationKind = 0;
            t = 1.0f;
        }
        const float s = EaseInOut(t);
        m_View = m_AnimationStart;
        if (kind == kStarrySkyCameraLookAt && m_Upright)
            RotateView(s * m_LookYaw * kDegToRad, s * m_LookPitch * kDegToRad);
        else
            m_Pending = Ogre::Quaternion::Slerp(s, m_AnimationFrom, m_AnimationTo, false);
    }
    m_StillFrames = IsExactIdentity(m_Pending) ? m_StillFrames + 1 : 0;

    m_Gyro.Update();
    const Ogre::Quaternion tilt = Ogre::Quaternion(Ogre::Radian(m_Gyro.GetPitch()), m_Camera->getDerivedRight()) *
                                  Ogre::Quaternion(Ogre::Radian(m_Gyro.GetYaw()), m_Camera->getDerivedUp());
    m_View = m_Pending * m_View;
    // Many small turns would otherwise wear the view's length away.
    m_View.normalise();
    m_CameraNode->setOrientation(tilt * m_View);
    m_CameraNode->roll(Ogre::Radian(m_Gyro.GetRoll()), Ogre::Node::TS_LOCAL);
    m_Pending = Ogre::Quaternion::IDENTITY;
    ApplyInertia();
    if (!m_Blend.IsDone())
        SetZoom(m_Zoom);
}

void CStarrySkyCamera::StopLookAt()
{
    if (m_AnimationKind == kStarrySkyCameraLookAt)
        m_AnimationKind = 0;
}

void CStarrySkyCamera::Pan(float dx, float dy)
{
    StopLookAt();
    EndPan(false);
    if (m_Upright && m_Camera)
        dx /= std::sin(GetVerticalAngle() * kDegToRad);
    RotateView(m_PanFactor * dx, m_PanFactor * dy);
}

bool CStarrySkyCamera::DragDirection(float x, float y, Ogre::Vector3& direction) const
{
    if (!m_Camera)
        return false;
    const Ogre::Ray ray = m_Camera->getCameraToViewportRay(x, y);
    const Ogre::Vector3 eye = m_Camera->getDerivedPosition();
    const std::pair<bool, Ogre::Real> hit =
        Ogre::Math::intersects(ray, Ogre::Sphere(eye, 2.0f * m_Camera->getNearClipDistance()), false);
    if (!hit.first)
        return false;
    direction = ray.getPoint(hit.second) - eye;
    return true;
}

void CStarrySkyCamera::Pan(float x, float y, bool inertia)
{
    StopLookAt();
    Ogre::Vector3 d;
    if (!DragDirection(x, y, d))
    {
        EndPan(inertia);
        return;
    }
    if (!m_Panning)
    {
        m_Panning = true;
        m_Anchor = d.normalisedCopy();
        m_Inertia.StartDrag();
        return;
    }

    Ogre::Quaternion step = Ogre::Quaternion::IDENTITY;
    float yaw = 0.0f;
    float pitch = 0.0f;
    if (!m_Upright)
    {
        step = d.normalisedCopy().getRotationTo(m_Anchor, Ogre::Vector3::ZERO);
        m_Pending = step;
        m_Anchor = step * d.normalisedCopy();
    }
    else
    {
        const Ogre::Vector3 up = Up();
        yaw = SignedAngleAbout(up, d, m_Anchor);
        float fromVertical = AngleBetween(m_Anchor, up);
        if (fromVertical > Ogre::Math::HALF_PI)
            fromVertical = Ogre::Math::PI - fromVertical;
        const float degrees = fromVertical * kRadToDeg;
        // Right at the zenith or the nadir a turn about the vertical would spin the sky.
        if (degrees <= 15.0f)
            yaw *= 1.0f - std::cos(std::clamp((degrees - 2.5f) * 0.08f, 0.0f, 1.0f) * Ogre::Math::HALF_PI);
        pitch = SignedAngleAbout(m_View.xAxis(), Ogre::Quaternion(Ogre::Radian(yaw), up) * d, m_Anchor);
        RotateView(yaw, pitch);
        m_Anchor = m_Pending * d;
    }

    if (inertia)
        m_Inertia.TakeDragStep(m_Upright, step, yaw, pitch);
}

void CStarrySkyCamera::EndPan(bool keepInertia)
{
    m_Panning = false;
    if (!keepInertia)
        m_Inertia.Clear();
}

void CStarrySkyCamera::StopRotation()
{
    m_Inertia.Clear();
    m_Pending = Ogre::Quaternion::IDENTITY;
}

void CStarrySkyCamera::ApplyInertia()
{
    if (!m_Panning)
        m_Inertia.Coast(m_Upright, m_Pending, [this](float yaw, float pitch) { RotateView(yaw, pitch); });
}

void CStarrySkyCamera::Rotate(float angle, float x, float y)
{
    StopLookAt();
    Ogre::Vector3 d;
    if (DragDirection(x, y, d) && !m_Upright)
        m_Pending = m_Pending * Ogre::Quaternion(Ogre::Radian(1.1f * angle), d.normalisedCopy());
    Update();
}

void CStarrySkyCamera::LookAt(const Ogre::Vector3& point)
{
    LookAtPoint(point, false);
}

void CStarrySkyCamera::LookAtAnimated(const Ogre::Vector3& point, float)
{
    if (m_Camera)
        m_FlyToTarget = point;
    LookAtPoint(point, true);
}

void CStarrySkyCamera::LookAtPoint(const Ogre::Vector3& point, bool animated)
{
    if (!m_Camera)
        return;
    m_AnimationStart = m_View;
    const Ogre::Vector3 v = -m_View.zAxis();
    if (m_Upright)
    {
        const Ogre::Vector3 up = Up();
        const float yaw = SignedAngleAbout(up, v, point);
        const Ogre::Quaternion yawed(Ogre::Radian(yaw), up);
        const float pitch = SignedAngleAbout(yawed * m_View.xAxis(), yawed * v, point);
        m_LookYaw = yaw * kRadToDeg;
        m_LookPitch = pitch * kRadToDeg;
        if (animated)
            StartAnimation(kStarrySkyCameraLookAt, LookDuration(std::max(std::fabs(m_LookYaw), std::fabs(m_LookPitch))));
        else
        {
            RotateView(yaw, pitch);
            Update();
        }
        return;
    }
    m_AnimationFrom = Ogre::Quaternion::IDENTITY;
    m_AnimationTo = v.getRotationTo(point - m_CameraNode->getPosition(), Ogre::Vector3::ZERO);
    if (animated)
        StartAnimation(kStarrySkyCameraLookAt, LookDuration(RotationAngle(m_AnimationTo) * kRadToDeg));
    else
    {
        m_Pending = m_AnimationTo;
        Update();
    }
}

void CStarrySkyCamera::RotateToNorth(bool animated)
{
    StopAnimation();
    StopRotation();
    const Ogre::Vector3 up = m_CameraNode->getPosition().normalisedCopy();
    const Ogre::Vector3 north = up.crossProduct(Ogre::Vector3::UNIT_Z).crossProduct(up).normalisedCopy();
    // Facing the globe's north pole along the horizon, tilted up by the start angle.
    const Ogre::Quaternion northFrame = FromAxes(up.crossProduct(-north), up, -north);
    m_AnimationFrom = Ogre::Quaternion::IDENTITY;
    m_AnimationTo = northFrame * m_View.Inverse();
    m_AnimationTo =
        Ogre::Quaternion(Ogre::Radian(m_StartAngle * kDegToRad), m_AnimationTo * m_View.xAxis()) * m_AnimationTo;
    if (!animated)
    {
        m_Pending = m_AnimationTo;
        return;
    }
    Ogre::Vector3 axis;
    float angle = RotationAngle(m_AnimationTo, &axis);
    // The short way round.
    if (angle > Ogre::Math::PI)
    {
        angle = Ogre::Math::TWO_PI - angle;
        axis = -axis;
        m_AnimationTo = Ogre::Quaternion(Ogre::Radian(angle), axis);
    }
    m_AnimationStart = m_View;
    if (std::fabs(angle) * kRadToDeg > 0.1f)
        StartAnimation(kStarrySkyCameraNorthTurn, GetAnimationDuration(angle));
}

Ogre::Quaternion CStarrySkyCamera::LevellingTurn() const
{
    const Ogre::Quaternion level =
        m_View.yAxis().getRotationTo(m_CameraNode->_getDerivedPosition(), Ogre::Vector3::ZERO);
    return Ogre::Quaternion(Ogre::Radian(m_StartAngle * kDegToRad), level * m_View.xAxis()) * level;
}

void CStarrySkyCamera::ActivateFromView(Ogre::Camera* camera, const Ogre::Vector3& position,
                                        const Ogre::Quaternion& orientation, bool keepView)
{
    if (keepView)
        m_Blend.Start(camera->getFOVy().valueRadians());
    if (position != Ogre::Vector3::ZERO)
        m_CameraNode->setPosition(position.normalisedCopy() * (m_GlobeRadius + m_ObserverHeight));
    if (keepView)
        m_View = orientation;
    else
    {
        // Level, keeping the heading of the view handed over.
        const Ogre::Vector3 up = m_CameraNode->getPosition().normalisedCopy();
        const Ogre::Vector3 z = orientation.xAxis().crossProduct(up).normalisedCopy();
        m_View = FromAxes(up.crossProduct(z), up, z);
    }
    m_CameraNode->setOrientation(m_View);
    AttachCamera(camera);
    if (m_Upright)
    {
        // The upright view takes its own field of view at once.
        m_Blend.Finish();
        SetZoom(m_Zoom);
        m_Pending = LevellingTurn();
        Update();
    }
    Update();
}

void CStarrySkyCamera::EnterUprightMode()
{
    m_Inertia.Clear();
    m_Upright = false;
    m_AnimationStart = m_View;
    m_AnimationFrom = Ogre::Quaternion::IDENTITY;
    m_AnimationTo = LevellingTurn();
    m_Pending = m_AnimationTo;
    Update();
    m_Upright = true;
}

void CStarrySkyCamera::OnGyroRotation(const Ogre::Radian& angle, const Ogre::Vector3& axis)
{
    m_Gyro.AddRotation(angle, axis, m_Zoom);
}

void CStarrySkyCamera::SetGyroSensitivity(float t)
{
    m_Gyro.SetSensitivity(t);
}
}
