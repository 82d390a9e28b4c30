#pragma once

#include <LocalClock.h>

#include <OgreQuaternion.h>
#include <OgreVector.h>

#include <array>
#include <functional>

namespace Orbelline3D
{
// How a dragged view keeps turning after release: a free turn (speed about
// an axis) or a pair of yaw and pitch rates, in radians a second, measured
// between drag steps on a clock of its own and run down by
// DecayAngularSpeed each frame until they stop.
class CDragInertia
{
public:
    // Marks the first step of a drag.
    void StartDrag();
    // This frame's coasting, after the drag: a free turn becomes turn (as
    // the frame's rotation of the view), rates go through rotate as yaw and
    // pitch steps (radians); then the speed runs down. Nothing while it is 0.
    void Coast(bool rates, Ogre::Quaternion& turn, const std::function<void(float yaw, float pitch)>& rotate);

    void Clear() { m_Values = {0.0f, 0.0f, 0.0f, 0.0f}; }
    bool IsZero() const { return m_Values == std::array<float, 4>{}; }
    // Takes the speed of a drag step from the time since the previous one:
    // the yaw and pitch rates, or the free turn's angle about its axis. A
    // step without measurable time leaves the speed as it was.
    void TakeDragStep(bool rates, const Ogre::Quaternion& turn, float yaw, float pitch);

    // Free: (speed, axis x, y, z); rates: (0, yaw, pitch, 0).
    const std::array<float, 4>& GetValues() const { return m_Values; }

private:
    LocalClock m_Clock;
    float m_LastStep = 0.0f;
    std::array<float, 4> m_Values{};
};
}
