#include "Orbelline/Camera/GlobeCameraMath.h"

#include <SpanModeCameraControl.h>

#include <OgreCamera.h>

#include <algorithm>
#include <cmath>

namespace Orbelline3D
{
float EaseInOut(float progress)
{
    return 0.5f - 0.5f * std::cos(progress * Ogre::Math::PI);
}

float SignedAngleAbout(const Ogre::Vector3& axis, const Ogre::Vector3& a, const Ogre::Vector3& b)
{
    const Ogre::Vector3 n = axis.normalisedCopy();
    const Ogre::Vector3 pa = a - n * a.dotProduct(n);
    const Ogre::Vector3 pb = b - n * b.dotProduct(n);
    return std::atan2(n.dotProduct(pa.crossProduct(pb)), pa.dotProduct(pb));
}

float AngleBetween(const Ogre::Vector3& a, const Ogre::Vector3& b)
{
    const float lengths = std::max(a.length() * b.length(), 1e-6f);
    return std::acos(std::clamp(a.dotProduct(b) / lengths, -1.0f, 1.0f));
}

Ogre::Vector3 PerpendicularPart(const Ogre::Vector3& v, const Ogre::Vector3& n)
{
    return (v - n * v.dotProduct(n)).normalisedCopy();
}

float RotationAngle(const Ogre::Quaternion& rotation, Ogre::Vector3* axis)
{
    Ogre::Radian angle;
    Ogre::Vector3 unused;
    rotation.ToAngleAxis(angle, axis ? *axis : unused);
    return angle.valueRadians();
}

bool IsExactIdentity(const Ogre::Quaternion& rotation)
{
    return rotation.x == 0.0f && rotation.y == 0.0f && rotation.z == 0.0f && rotation.w == 1.0f;
}

float LookDuration(float degrees)
{
    return std::clamp(degrees / 15.0f, 1.0f, 2.5f);
}

float DecayAngularSpeed(float speed, float dt)
{
    const float decayed = std::fabs(speed) > 0.1f ? speed - speed * dt : speed - std::copysign(0.1f * dt, speed);
    return decayed * speed > 0.0f ? decayed : 0.0f;
}

Ogre::Quaternion FromAxes(const Ogre::Vector3& x, const Ogre::Vector3& y, const Ogre::Vector3& z)
{
    Ogre::Quaternion q;
    q.FromAxes(x.normalisedCopy(), y.normalisedCopy(), z.normalisedCopy());
    return q;
}

bool IntersectSphere(const Ogre::Ray& ray, const Ogre::Vector3& centre, float radius, float& distance)
{
    const Ogre::Vector3 o = ray.getOrigin() - centre;
    const Ogre::Vector3& d = ray.getDirection();
    const double r = radius;
    const double originSquared = double(o.x) * o.x + double(o.y) * o.y + double(o.z) * o.z;
    if (originSquared <= r * r)
    {
        distance = 0.0f;
        return true;
    }
    const double a = double(d.x) * d.x + double(d.y) * d.y + double(d.z) * d.z;
    const double b = 2.0 * (double(o.x) * d.x + double(o.y) * d.y + double(o.z) * d.z);
    const double c = originSquared - r * r;
    const double discriminant = b * b - 4.0 * a * c;
    if (discriminant < 0.0 || a <= 0.0)
        return false;
    const double root = std::sqrt(discriminant);
    double t = (-b - root) / (2.0 * a);
    if (t < 0.0)
        t = (root - b) / (2.0 * a);
    if (t < 0.0)
        return false;
    distance = static_cast<float>(t);
    return true;
}

void ShowFieldOfView(Ogre::Camera* camera, float fovy)
{
    if (camera)
        camera->setFOVy(Ogre::Radian(fovy));
    if (CSpanModeCameraControl* span = CSpanModeCameraControl::getSingletonPtr())
        span->SetFOVy(fovy);
}

Ogre::Vector2 ViewCentre()
{
    const CSpanModeCameraControl* span = CSpanModeCameraControl::getSingletonPtr();
    if (span && span->GetCurrentDisplay() >= 0 &&
        span->GetCurrentDisplay() < static_cast<int>(span->GetDisplayRects().size()))
    {
        // A display of no size shows no part of the span: its own centre then.
        const SpanDisplayRect& display = span->GetDisplayRects()[span->GetCurrentDisplay()];
        if (display.w > 0.0f && display.h > 0.0f)
            return Ogre::Vector2(-display.x / display.w, 1.0f + display.y / display.h);
    }
    return Ogre::Vector2(0.5f, 0.5f);
}
}
