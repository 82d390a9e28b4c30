#pragma once

#include <OgreVector.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

// Ground-plane helpers of the units (x and y span the ground, z is up).

constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;
constexpr float kHalfPi = 1.5707964f;
// Below this a length or a difference counts as none.
constexpr float kEpsilon = 1.1920929e-7f;
// A value or point that has not been set.
constexpr float kUnsetFloat = FLT_MAX;
const Ogre::Vector3 kUnsetVector(FLT_MAX, FLT_MAX, FLT_MAX);

// Into [0, 2*pi], once.
inline float WrapAngle(float angle)
{
    if (angle > kTwoPi)
        return angle - kTwoPi;
    if (angle < 0.0f)
        return angle + kTwoPi;
    return angle;
}

// The heading that turns a model facing -Y along the direction: its angle
// from +X plus pi/2, in [0, 2*pi]. A direction without ground part keeps previous.
inline float HeadingOf(const Ogre::Vector3& direction, float previous)
{
    const float h = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    if (h < kEpsilon)
        return previous;
    float a = std::asin(std::clamp(direction.y / h, -1.0f, 1.0f));
    if (direction.x < 0.0f)
        a = kPi - a;
    const float heading = a + kHalfPi;
    return heading < 0.0f ? heading + kTwoPi : heading;
}

inline float GroundDistance(const Ogre::Vector3& a, const Ogre::Vector3& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The unsigned angle between two vectors, 0 to pi, without normalising them.
inline float AngleBetween(const Ogre::Vector3& a, const Ogre::Vector3& b)
{
    return std::atan2(a.crossProduct(b).length(), a.dotProduct(b));
}
