#include "Drifthollow/Garlands/DefaultGarlandAlgorithm.h"

#include <RandomGenerators.h>

namespace Drifthollow3D
{
namespace
{
// A uniform draw in [0, 1) from the top 24 bits of one draw of the program-wide generator.
float Draw()
{
    return static_cast<float>(SharedRandom()() >> 8) * (1.0f / 16777216.0f);
}
}

void DefaultGarlandAlgorithm::Update(float, float dt, std::vector<GarlandLamp>& lamps)
{
    for (GarlandLamp& lamp : lamps)
    {
        if (Draw() < dt * blinkProbability)
            lamp.lit = !lamp.lit;
    }
}

void DefaultGarlandAlgorithm::Reset(std::vector<GarlandLamp>& lamps)
{
    for (GarlandLamp& lamp : lamps)
        lamp.lit = Draw() > 0.5f;
}

void DefaultGarlandAlgorithm::AddToTuning(TuningControl& tuning, const std::string& stem)
{
    blinkProbability = ReadGarlandValue(tuning, stem + ".BlinkProbability");
}
}
