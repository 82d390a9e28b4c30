#pragma once

#include <algorithm>
#include <cfloat>

namespace Orbelline3D
{
// A range of yaw and pitch (radians) on the globe; empty until it grows.
struct YawPitchRect
{
    float minYaw = FLT_MAX;
    float minPitch = FLT_MAX;
    float maxYaw = -FLT_MAX;
    float maxPitch = -FLT_MAX;

    void Grow(float yaw, float pitch)
    {
        minYaw = std::min(minYaw, yaw);
        minPitch = std::min(minPitch, pitch);
        maxYaw = std::max(maxYaw, yaw);
        maxPitch = std::max(maxPitch, pitch);
    }
    // Bounds included.
    bool Contains(float yaw, float pitch) const
    {
        return yaw >= minYaw && yaw <= maxYaw && pitch >= minPitch && pitch <= maxPitch;
    }
    bool IsEmpty() const { return minYaw > maxYaw; }
};
}
