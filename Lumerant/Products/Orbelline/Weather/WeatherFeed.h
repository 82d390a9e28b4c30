#pragma once

#include "Orbelline/Weather/WeatherReading.h"

#include <cstdint>
#include <map>
#include <string_view>

namespace Orbelline3D
{
// Reads the weather feed's reply: LF-separated lines, a time stamp
// "YYYY-MM-DD hh.mm.ss" first, then one line per place of at least six
// TAB-separated fields (id, temperature, cloudiness, flags A, B, C; a flag is
// set only by "1"). Each place line overwrites the reading of its id; a line
// that is too short or holds a value no weather has (an id outside
// 1..2^31-1, a temperature outside [-100, 70], a cloudiness outside
// [0, 100], a NUL byte) is skipped; the first ten such lines of a reply are
// logged, the rest only counted in one line. Numbers are read the same in
// every locale. False, with nothing changed, when the first line is no time
// stamp.
bool ParseWeatherFeed(std::string_view body, std::map<int32_t, WeatherReading>& readings);
}
