#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// Truncates toward zero like a cast, but a value outside the int range
// saturates and NaN gives 0 instead of undefined behaviour.
inline int32_t TruncateToInt(float value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483648.0f)
        return std::numeric_limits<int32_t>::max();
    if (value < -2147483648.0f)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}
