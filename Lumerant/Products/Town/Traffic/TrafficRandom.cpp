#include "Town/Traffic/TrafficRandom.h"

#include <RandomGenerators.h>

#include <random>

namespace Town3D
{
float TrafficUnitDraw()
{
    return static_cast<float>(TownTrafficRandom()() >> 8) * 5.9604645e-8f;
}

size_t TrafficIndexBelow(size_t count)
{
    std::uniform_int_distribution<size_t> distribution(0, count - 1);
    return distribution(TownTrafficRandom());
}
}
