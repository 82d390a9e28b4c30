#pragma once

#include <cstdint>

namespace Orbelline3D
{
// Splits a day of the year, counted from 1.0 (midnight starting January 1)
// with the time of day as its fraction, into month, day of month and time
// of day. Every year divisible by 4 has a February 29. Days past the year
// stay in December (366.0 of a common year is December 32).
void DaysToDate(int32_t year, double day, int32_t& month, int32_t& dayOfMonth, int32_t& hour, int32_t& minute,
                double& seconds);
}
