#include "Common/Effects/Astronomy/AstronomicalTime.h"

#include <CGlobalTimer.h>
#include <TuningControl.h>

namespace
{
const double kUnixEpochJulianDate = 2440587.5;
const double kSecondsPerDay = 86400.0;
const double kMicrosecondsPerDay = 86400000000.0;
}

double CAstronomicalTime::WallDays() const
{
    const std::chrono::system_clock::time_point now = WallClockSeams::Now(wallClock);
    // 64-bit seconds: a 32-bit count ends in January 2038.
    const int64_t microseconds =
        std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count();
    const int64_t seconds = microseconds / 1000000;
    const int64_t micro = microseconds % 1000000;
    return static_cast<double>(seconds) / kSecondsPerDay + static_cast<double>(micro) / kMicrosecondsPerDay;
}

void CAstronomicalTime::SetClockSpeed(double speed)
{
    const double wallDays = WallDays();
    m_SpeedSetAtSkyDays += (wallDays - m_SpeedSetAtWallDays) * m_ClockSpeed;
    m_SpeedSetAtWallDays = wallDays;
    m_ClockSpeed = speed;
}

double CAstronomicalTime::GetJulianDate()
{
    const double wallDays = WallDays();
    if (CGlobalTimer* timer = CGlobalTimer::getSingletonPtr())
    {
        if (!started)
        {
            lastTimerReading = static_cast<float>(timer->total);
            started = true;
        }
        const float now = static_cast<float>(timer->total);
        accumulated += (now - lastTimerReading) * timerFactor;
        lastTimerReading = now;
    }
    const double skyDays = m_SpeedSetAtSkyDays + (wallDays - m_SpeedSetAtWallDays) * m_ClockSpeed;
    return skyDays + kUnixEpochJulianDate + (static_cast<double>(accumulated) + offset);
}

CAstronomicalTime& GetAstronomicalTime()
{
    static CAstronomicalTime time = [] {
        CAstronomicalTime made;
        if (CGlobalTimer* timer = CGlobalTimer::getSingletonPtr())
        {
            made.lastTimerReading = static_cast<float>(timer->total);
            made.started = true;
        }
        return made;
    }();
    static const bool registered = [] {
        WallClockSeams::Register(&time.wallClock);
        return true;
    }();
    static_cast<void>(registered);
    return time;
}

void LinkTimeOffset(TuningControl* tuning)
{
    const char* names[] = {"TimeOffset.Hours", "TimeOffset.Days", "TimeOffset.Months"};
    for (const char* name : names)
        tuning->GetParameter(name, 0.0f);
    tuning->AddParameterLink(names[0], names[1], names[2], [](float hours, float days, float months) {
        GetAstronomicalTime().offset = months * 30.0f + days + hours * (1.0f / 24.0f);
    });
}

double JulianCenturiesFromJ2000(double julianDate)
{
    return (julianDate - 2451545.0) / 36525.0;
}
