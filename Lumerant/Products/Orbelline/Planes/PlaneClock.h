#pragma once

namespace Orbelline3D
{
// A clock of its own that follows the engine timer's total from when it
// started. Readings are kept in double precision: a float total stops
// advancing by a frame's delta after some days of running.
struct PlaneClock
{
    // Takes the timer's progress since the last advance; a second advance in
    // the same frame adds nothing. Without a timer it stands still.
    void Advance();
    // Started from the timer's total now (when a timer exists), at time 0.
    void Reset();

    double last = 0.0;
    double time = 0.0;
    double rate = 1.0;
    bool started = false;
};
}
