#include "Drifthollow/Garlands/BlinkGarlandAlgorithm.h"

namespace Drifthollow3D
{
void BlinkGarlandAlgorithm::Update(float time, float, std::vector<GarlandLamp>& lamps)
{
    const int32_t k = WholeIntervals(time, blinkInterval);
    for (size_t i = 0; i < lamps.size(); ++i)
        lamps[i].lit = (k + static_cast<int32_t>(i)) % 2 != 0;
}

void BlinkGarlandAlgorithm::AddToTuning(TuningControl& tuning, const std::string& stem)
{
    blinkInterval = ReadBlinkInterval(tuning, stem + ".BlinkInterval");
}
}
