#include "Drifthollow/Garlands/IGarlandAlgorithm.h"

#include <TuningControl.h>

#include <algorithm>

namespace Drifthollow3D
{
float ReadGarlandValue(TuningControl& tuning, const std::string& key)
{
    return tuning.GetParameterRecord(key).Value;
}

float ReadBlinkInterval(TuningControl& tuning, const std::string& key)
{
    // Shorter intervals would switch the lamps faster than any frame.
    return std::max(ReadGarlandValue(tuning, key), 0.01f);
}

int32_t WholeIntervals(float time, float interval)
{
    return static_cast<int32_t>(time / interval);
}
}
