#pragma once

#include <LocalClock.h>

#include <OgreQuaternion.h>
#include <OgreVector.h>

#include <array>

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
    // Seconds of engine time this frame, at the drag clock's speed.
    float FrameTime() const;

    void Clear() { m_Values = {0.0f, 0.0f, 0.0f, 0.0f}; }
    bool IsZero() const { return m_Values == std::array<float, 4>{}; }
    // Takes the speed of a drag step from the time since the previous one:
    // the yaw and pitch rates, or the free turn's angle about its axis. A
    // step without measurable time leaves the speed as it was.
    void TakeDragStep(bool rates, const Ogre::Quaternion& turn, float yaw, float pitch);
    // The turn of dt seconds; the speed then runs down, and stops at 0.
    Ogre::Quaternion TakeTurn(float dt);
    float GetYawRate() const { return m_Values[1]; }
    float GetPitchRate() const { return m_Values[2]; }
    // Runs both rates down over dt seconds; they clear once both are still.
    void DecayRates(float dt);

    // Free: (speed, axis x, y, z); rates: (0, yaw, pitch, 0).
    const std::array<float, 4>& GetValues() const { return m_Values; }
    LocalClock& GetClock() { return m_Clock; }

private:
    LocalClock m_Clock;
    float m_LastStep = 0.0f;
    std::array<float, 4> m_Values{};
};
}
