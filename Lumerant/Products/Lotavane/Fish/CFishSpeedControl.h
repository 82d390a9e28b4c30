#pragma once

#include "Lotavane/Fish/FishSettings.h"

namespace Lotavane3D
{
class CFishPathPlanner;

// A koi's speed along its path: a profile per goal (Air: slow down, rise,
// speed up; Bottom: slow at the floor; Research: noisy), a little noise,
// faster up and slower down hill, and the unvisible speed outside the view.
class CFishSpeedControl
{
public:
    CFishSpeedControl(CFishPathPlanner& planner, float halfLength) : m_Planner(planner), m_HalfLength(halfLength) {}

    // 0..1 at a distance along the path.
    float GetSpeedFactor(float distance) const;
    // Units per second at a distance along the path.
    float GetSpeed(float distance) const;

    TFishSpeedSettings settings;

private:
    CFishPathPlanner& m_Planner;
    float m_HalfLength;
};
}
