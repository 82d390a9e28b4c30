#pragma once

#include <OgreMath.h>
#include <OgreQuaternion.h>
#include <OgreRay.h>
#include <OgreVector.h>

namespace Ogre
{
class Camera;
}

namespace Orbelline3D
{
// The smallest step the globe and sky cameras treat as a change (FLT_EPSILON).
constexpr float kCameraEpsilon = 1.1920929e-7f;
constexpr float kDegToRad = 0.017453292f;
constexpr float kRadToDeg = 57.29578f;

// 0..1 eased in and out along half a cosine wave.
float EaseInOut(float progress);

// The signed angle (radians) about axis from a to b, taken in the plane
// normal to axis (the vectors need not lie in it).
float SignedAngleAbout(const Ogre::Vector3& axis, const Ogre::Vector3& a, const Ogre::Vector3& b);

// The angle (radians) between two directions of any length; the length
// product is taken as at least 1e-6 so that a zero vector gives pi/2.
float AngleBetween(const Ogre::Vector3& a, const Ogre::Vector3& b);

// v without its part along the unit vector n, normalised.
Ogre::Vector3 PerpendicularPart(const Ogre::Vector3& v, const Ogre::Vector3& n);

// The angle (radians, 0..2 pi) of a rotation; axis, when given, receives its axis.
float RotationAngle(const Ogre::Quaternion& rotation, Ogre::Vector3* axis = nullptr);

// Whether a rotation is exactly the identity, as a view that did not move leaves it.
bool IsExactIdentity(const Ogre::Quaternion& rotation);

// How long an eased look turns by an angle of degrees: 1 to 2.5 seconds, 15 degrees a second.
float LookDuration(float degrees);

// A turning speed that runs down over dt seconds: in proportion above 0.1
// rad/s, by 0.1 rad/s per second below, and 0 instead of changing sign.
float DecayAngularSpeed(float speed, float dt);

// The rotation quaternion built from three axes, each normalised first.
Ogre::Quaternion FromAxes(const Ogre::Vector3& x, const Ogre::Vector3& y, const Ogre::Vector3& z);

// The distance along ray to a sphere about centre: 0 when the ray starts
// inside, else the nearest non-negative root; false when it misses. In double
// precision: the globe is met some tens of thousands of units away.
bool IntersectSphere(const Ogre::Ray& ray, const Ogre::Vector3& centre, float radius, float& distance);

// Shows a vertical field of view (radians) on camera, and through the
// span-mode control, which fits it to the display, when one runs.
void ShowFieldOfView(Ogre::Camera* camera, float fovy);

// The viewport point (0..1, y down) that shows the centre of the picture:
// the viewport's centre, or on a spanning display the point of this display
// that shows the centre of the whole span.
Ogre::Vector2 ViewCentre();
}
