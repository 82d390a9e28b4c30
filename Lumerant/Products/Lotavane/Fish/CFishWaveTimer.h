#pragma once

namespace Lotavane3D
{
// The countdown of one koi wave source: it runs down with the time that
// passes between two calls, whether the source was active in between or not,
// so a source that comes back after a long pause drops at once.
class CFishWaveTimer
{
public:
    // True when the countdown has run out at this time (the first call
    // starts the clock and finds it run out); the caller then restarts it.
    bool Expired(double now);
    void Restart(float seconds) { m_countdown = seconds; }

private:
    double m_last = 0.0;
    float m_countdown = 0.0f;
    bool m_started = false;
};
}
