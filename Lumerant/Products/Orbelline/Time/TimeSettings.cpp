#include "Orbelline/Time/TimeSettings.h"

#include <TuningControl.h>

namespace Orbelline3D
{
namespace
{
const double kUnixEpochJulianDate = 2440587.5;
const double kDaysPerTick = 1.1574074074074074e-12; // 1 / 864,000,000,000
using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10000000>>;
}

int64_t UtcTicksSince1970(WallClockSeams::TimePoint time)
{
    // The system clock's epoch is 1970-01-01 00:00 UTC; its period differs between libraries.
    return std::chrono::duration_cast<Ticks>(time.time_since_epoch()).count();
}

CTimeSettings& CTimeSettings::operator=(const CTimeSettings& other)
{
    if (this == &other)
        return *this;
    std::scoped_lock lock(m_Mutex, other.m_Mutex);
    wallClock = other.wallClock;
    m_Offset = other.m_Offset;
    m_Speed = other.m_Speed;
    m_SpeedSetAtTicks = other.m_SpeedSetAtTicks;
    m_SpeedSetAtDays = other.m_SpeedSetAtDays;
    return *this;
}

double CTimeSettings::JulianDateAt(int64_t ticks) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    const double days = m_SpeedSetAtDays + static_cast<double>(ticks - m_SpeedSetAtTicks) * kDaysPerTick * m_Speed;
    return days + kUnixEpochJulianDate + m_Offset;
}

double CTimeSettings::GetJulianDate() const
{
    return JulianDateAt(UtcTicksSince1970(WallClockSeams::Now(wallClock)));
}

void CTimeSettings::SetSpeed(double speed)
{
    const int64_t now = UtcTicksSince1970(WallClockSeams::Now(wallClock));
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_SpeedSetAtDays += static_cast<double>(now - m_SpeedSetAtTicks) * kDaysPerTick * m_Speed;
    m_SpeedSetAtTicks = now;
    m_Speed = speed;
}

double CTimeSettings::GetSpeed() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Speed;
}

void CTimeSettings::SetOffset(double days)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Offset = days;
}

double CTimeSettings::GetOffset() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Offset;
}

CTimeSettings& GetTimeSettings()
{
    static CTimeSettings& settings = [] () -> CTimeSettings& {
        static CTimeSettings made;
        WallClockSeams::Register(&made.wallClock);
        return made;
    }();
    return settings;
}

void RegisterTimeParameters(TuningControl& tuning)
{
    const char* offsetNames[] = {"TimeOffset.Hours", "TimeOffset.Days", "TimeOffset.Months"};
    for (const char* name : offsetNames)
        tuning.GetParameter(name, 0.0f);
    tuning.GetParameter("TimeSpeed", 1.0f);
    tuning.AddParameterLink(offsetNames[0], offsetNames[1], offsetNames[2], [](float hours, float days, float months) {
        GetTimeSettings().SetOffset(static_cast<double>(months) * 30.0 + days + hours / 24.0);
    });
    tuning.AddParameterLink("TimeSpeed", [](float speed) {
        if (speed != GetTimeSettings().GetSpeed())
            GetTimeSettings().SetSpeed(speed);
    });
}
}
