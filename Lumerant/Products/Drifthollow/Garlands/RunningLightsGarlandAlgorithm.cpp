#include "Drifthollow/Garlands/RunningLightsGarlandAlgorithm.h"

#include <algorithm>

namespace Drifthollow3D
{
void RunningLightsGarlandAlgorithm::Update(float time, float, std::vector<GarlandLamp>& lamps)
{
    if (lamps.empty())
        return;
    const int32_t k = WholeIntervals(time, blinkInterval) + static_cast<int32_t>(lamps.size()) - 1;
    const int32_t period = turnedOn + turnedOff;
    for (size_t i = 0; i < lamps.size(); ++i)
        lamps[i].lit = (k - static_cast<int32_t>(i)) % period < turnedOn;
}

void RunningLightsGarlandAlgorithm::AddToTuning(TuningControl& tuning, const std::string& stem)
{
    blinkInterval = ReadBlinkInterval(tuning, stem + ".BlinkInterval");
    turnedOn = std::max(static_cast<int>(ReadGarlandValue(tuning, stem + ".NumTurnedOn")), 1);
    turnedOff = std::max(static_cast<int>(ReadGarlandValue(tuning, stem + ".NumTurnedOff")), 1);
}
}
