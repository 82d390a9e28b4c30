#include "Orbelline/TimeZones/ZoneClock.h"

#include "Orbelline/Time/DaysToDate.h"

#include <cmath>
#include <cstdlib>

namespace Orbelline3D
{
namespace
{
// The Julian date of 1899-12-31 12:00, so that 1 January 1900 is day 1.
constexpr double kJulianDateOf1900 = 2415019.5;
}

ZoneClockDifference ClockDifference(int32_t targetOffset, int32_t sourceOffset)
{
    const int64_t difference = int64_t(targetOffset) - int64_t(sourceOffset);
    int64_t hours = std::llabs(difference) / 3600;
    while (hours > 12)
        hours -= 12;
    if (sourceOffset > targetOffset)
        hours = -hours;
    ZoneClockDifference result;
    result.hours = static_cast<float>(hours);
    result.minutes = static_cast<float>(std::fmod(std::trunc(static_cast<double>(difference) / 60.0), 60.0));
    return result;
}

LocalClockTime ClockTimeAt(double julianDate, int32_t sourceOffset, const ZoneClockDifference& moved)
{
    const double days = julianDate + sourceOffset / 86400.0 - kJulianDateOf1900;
    const int32_t yearIndex = static_cast<int32_t>(std::trunc(days / 365.25));
    int32_t year = 1900 + yearIndex;
    double dayOfYear = days - (std::trunc((yearIndex - 1) / 4.0) + 365.0 * yearIndex) + 1e-11;
    if (dayOfYear < 1.0)
    {
        year = 1899 + yearIndex;
        dayOfYear = days - (std::trunc((year - 1901) / 4.0) + 365.0 * (year - 1900));
    }
    int32_t month = 0;
    int32_t dayOfMonth = 0;
    int32_t hour = 0;
    int32_t minute = 0;
    double seconds = 0.0;
    DaysToDate(year, dayOfYear, month, dayOfMonth, hour, minute, seconds);

    LocalClockTime time;
    time.seconds = static_cast<float>(seconds - 8.64e-7);
    time.minutes = time.seconds / 60.0f + static_cast<float>(minute) + moved.minutes;
    time.hours = time.minutes / 60.0f + static_cast<float>(hour) + moved.hours;
    while (std::isfinite(time.hours) && time.hours < 0.0f)
        time.hours += 24.0f;
    return time;
}
}
