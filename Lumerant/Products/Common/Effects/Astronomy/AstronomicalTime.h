#pragma once

#include <WallClockSeams.h>

#include <cstdint>

class TuningControl;

// The sky's clock, one for the whole process (GetAstronomicalTime): the wall
// clock (UTC) run at a clock speed, plus engine-timer seconds times a
// speed-up factor, plus a user offset. The starry sky, the sun and the moon
// read it. Render thread only; not locked.
class CAstronomicalTime
{
public:
    using WallClock = WallClockSeams::Source;

    // The sky's Julian date now (UT based). Adds the engine timer's progress
    // since the previous query times the timer factor to the accumulated days.
    double GetJulianDate();

    // Runs the wall clock at speed from now on. The sky's date stays where it
    // is and moves speed days per day from here: scaling the whole count since
    // 1970 would throw the sky decades away.
    void SetClockSpeed(double speed);
    double GetClockSpeed() const { return m_ClockSpeed; }

    // Days added to the Julian date (LinkTimeOffset keeps it tuned).
    double offset = 0.0;
    // The engine timer's total at the previous query.
    float lastTimerReading = 0.0f;
    // Sky days added from the engine timer so far.
    float accumulated = 0.0f;
    // Sky days per second of engine time ("StarrySky.SpeedUpFactor").
    float timerFactor = 0.0f;
    // The last timer reading is valid.
    bool started = false;
    // The wall clock read; empty for the system clock. The process-wide record
    // registers it with the wall-clock seams, through which tests fix it.
    WallClock wallClock;

private:
    // Days since 1970-01-01 00:00 UTC on the wall clock.
    double WallDays() const;

    double m_ClockSpeed = 1.0;
    // The wall clock's and the sky's days since 1970 when the speed was set.
    double m_SpeedSetAtWallDays = 0.0;
    double m_SpeedSetAtSkyDays = 0.0;
};

// The process-wide sky clock, made at the first call (offset 0, speed 1, and
// the engine timer's total as its last reading when the timer exists) and
// registered with the wall-clock seams then.
CAstronomicalTime& GetAstronomicalTime();

// Declares "TimeOffset.Hours", "TimeOffset.Days" and "TimeOffset.Months" (0
// when new) and links them to the clock's offset: months * 30 + days + hours
// / 24 days, taken at once. The link goes with the tuning tree.
void LinkTimeOffset(TuningControl* tuning);

// Julian centuries from J2000.0 to a Julian date.
double JulianCenturiesFromJ2000(double julianDate);
