#pragma once

#include <cstdint>

namespace Orbelline3D
{
// How far a clock moves from one zone's local time to another's: whole
// hours (at most 12 either way) and minutes, signed by the direction.
struct ZoneClockDifference
{
    float hours = 0.0f;
    float minutes = 0.0f;
};

ZoneClockDifference ClockDifference(int32_t targetOffset, int32_t sourceOffset);

// A local time of day: hours and minutes with their fractions, seconds.
struct LocalClockTime
{
    float hours = 0.0f;
    float minutes = 0.0f;
    float seconds = 0.0f;
};

// The local time at a zone of the source offset at the Julian date, moved by
// the difference; the hours are kept from falling below 0.
LocalClockTime ClockTimeAt(double julianDate, int32_t sourceOffset, const ZoneClockDifference& moved);
}
