#pragma once

#include <WallClockSeams.h>

#include <cstdint>
#include <string>

namespace Orbelline3D
{
// The current UTC offset of a time-zone identifier, daylight saving
// included, in seconds; 0 for an identifier ICU does not know. An ICU
// error is logged and the offset of whatever ICU answered is kept.
int getTimezoneOffset(const std::string& name);

// The current UTC offset of the zone the operating system is set to ("TZ",
// else the system's zone), read anew at each call.
int32_t OwnTimezoneOffset();

// The wall clock the offsets are taken at: one slot for the process,
// registered with the wall-clock seams (empty: the system clock).
WallClockSeams::Source& TimeZoneWallClock();
}
