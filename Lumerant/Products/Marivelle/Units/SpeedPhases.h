#pragma once

namespace Marivelle3D
{
// The pace of a swimmer that speeds up and slows down by turns: it
// accelerates for a time drawn between the acceleration times, then
// decelerates for a time drawn between the deceleration times, and so on;
// its speed stays between the two limits. Units and the schools' fish both
// swim so. Speeds in units per second, times in seconds.
class SpeedPhases
{
public:
    enum class Phase
    {
        Accelerating,
        Decelerating,
        // Neither time left: the speed is only held within the limits.
        Steady,
    };

    // Starts accelerating when a draw in [0, 1) is above 0.5, else
    // decelerating, for a time drawn from that phase's range.
    void DrawStartingPhase();
    // Runs the phase for dt seconds on speed, draws the next phase's time when
    // this one runs out and keeps speed within the limits; answers the phase that ran.
    Phase Advance(float dt, float& speed);
    // Where speed lies in the range: 0 at the minimum, 1 at the maximum (0
    // for an empty or reversed range).
    float Ratio(float speed) const;

    float acceleration = 10.0f;
    float accelerationTimeMax = 2.0f;
    float accelerationTimeMin = 1.0f;
    float accelerationTimeLeft = 2.0f;
    float deceleration = 2.0f;
    float decelerationTimeMax = 10.0f;
    float decelerationTimeMin = 5.0f;
    float decelerationTimeLeft = 0.0f;
    float maxSpeed = 60.0f;
    float minSpeed = 10.0f;
};
}
