#pragma once

#include <cstdint>
#include <deque>

// A scalar that travels to a target with a trapezoidal speed profile:
// accelerate, cruise at the maximum speed, decelerate to a stop on the target.
// The owner sets the three limits (units per second and per second squared),
// sets targets and advances it once per frame; a new target replans from the
// current value and speed, braking first when the motion runs the wrong way
// or too fast to stop in time.
class CAcceleratedValue
{
public:
    enum SegmentKind : int32_t
    {
        Accelerate = 0,
        Decelerate = 1,
        Cruise = 2,
    };

    struct Segment
    {
        SegmentKind Kind;
        float Duration;  // seconds
        float Direction; // +1 or -1
    };

    void SetTarget(float target);
    // Stops where the value is: no speed, nothing planned, the target here.
    // Owners call it after they change the limits.
    void Stop();
    // Advances value and speed by a time step in seconds.
    void Update(float timeStep);
    // Appends the segments of one leg from a value moving at a speed to a value at rest.
    void PlanSegments(float from, float speed, float to);

    const std::deque<Segment>& GetSegments() const { return m_Segments; }
    float GetTarget() const { return m_Target; }

    float Value = 0.0f;
    // The magnitude of the current speed.
    float Speed = 0.0f;
    float MaxSpeed = 0.1f;
    float Acceleration = 0.1f;
    float Deceleration = 0.1f;

private:
    std::deque<Segment> m_Segments;
    float m_Elapsed = 0.0f; // time spent in the front segment
    float m_Direction = 1.0f;
    float m_Target = 0.0f;
};
