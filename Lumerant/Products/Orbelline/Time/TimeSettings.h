#pragma once

#include <WallClockSeams.h>

#include <cstdint>
#include <mutex>

class TuningControl;

namespace Orbelline3D
{
// The globe's scene time, one record for the whole process
// (GetTimeSettings): the wall clock (UTC) run at a speed, plus an offset in
// days. The sun, the sky, the planets, the time zones and the objects
// database all read their Julian date from it. Thread-safe: the tuning links
// change it on the render thread while the database's queries read it on
// theirs.
class CTimeSettings
{
public:
    CTimeSettings() = default;
    // Takes the other's clock, speed and offset (a test puts a new record in place).
    CTimeSettings& operator=(const CTimeSettings& other);

    // The scene's Julian date now: the wall clock's days since 1970 at the
    // speed, plus 2440587.5, plus the offset.
    double GetJulianDate() const;
    // The scene's Julian date at a wall-clock time in UTC 100-ns ticks since 1970.
    double JulianDateAt(int64_t ticks) const;

    // Runs the scene time at speed from now on. The scene's date stays where
    // it is and moves speed days per day from here: scaling the whole count
    // since 1970 would throw the globe decades away.
    void SetSpeed(double speed);
    double GetSpeed() const;
    // Days added to the Julian date.
    void SetOffset(double days);
    double GetOffset() const;

    // The wall clock read; empty for the system clock. The process-wide
    // record registers it with the wall-clock seams, through which tests fix
    // it while no scene thread runs.
    WallClockSeams::Source wallClock;

private:
    // Guards the speed, its record and the offset.
    mutable std::mutex m_Mutex;
    double m_Offset = 0.0;
    double m_Speed = 1.0;
    // The wall clock's ticks and the scene's days since 1970 when the speed was set.
    int64_t m_SpeedSetAtTicks = 0;
    double m_SpeedSetAtDays = 0.0;
};

// UTC 100-ns ticks since 1970-01-01 00:00 of a wall-clock time.
int64_t UtcTicksSince1970(WallClockSeams::TimePoint time);

// The process-wide record (offset 0, speed 1), made at the first call from
// whichever thread comes first and registered with the wall-clock seams then.
CTimeSettings& GetTimeSettings();

// Declares "TimeOffset.Hours", "TimeOffset.Days", "TimeOffset.Months" (0
// when new) and "TimeSpeed" (1) and links them to the process-wide record:
// the offset is months * 30 + days + hours / 24 days, the speed runs from
// the moment it is set. The links go with the tuning tree.
void RegisterTimeParameters(TuningControl& tuning);
}
