#include "FastTables.h"

#include <PerlinNoise.h>
#include <RandomGenerators.h>
#include <TruncateToInt.h>

#include <array>
#include <cmath>

namespace
{
const int kNoiseEntries = 20000;
const int kNoiseStepsPerUnit = 200;
const float kNoiseStep = 0.005f;
const int kTrigEntries = 6280;
const int kTrigStepsPerUnit = 999;
const float kTrigStep = 0.001f;

using NoiseTable = std::array<float, kNoiseEntries>;
using TrigTable = std::array<float, kTrigEntries>;

// The table entry of x: the integer part of x times the scale, wrapped
// (mathematical modulo) into the table, so every argument lands inside it.
template <size_t N>
float Lookup(const std::array<float, N>& table, int stepsPerUnit, float x)
{
    const int length = static_cast<int>(N);
    int index = TruncateToInt(static_cast<float>(stepsPerUnit) * x) % length;
    if (index < 0)
        index += length;
    return table[index];
}

NoiseTable BuildNoiseTable()
{
    const double a = RandomFloat(-10.0f, 10.0f);
    const double b = RandomFloat(-10.0f, 10.0f);
    NoiseTable table;
    float x = 0.0f;
    for (float& entry : table)
    {
        entry = static_cast<float>(PerlinNoise(x, a, b));
        x += kNoiseStep;
    }
    return table;
}

template <typename Function>
TrigTable BuildTrigTable(Function function)
{
    TrigTable table;
    float angle = 0.0f;
    for (float& entry : table)
    {
        entry = function(angle);
        angle += kTrigStep;
    }
    return table;
}
}

float FastNoise1D(float x)
{
    static const NoiseTable table = BuildNoiseTable();
    return Lookup(table, kNoiseStepsPerUnit, x);
}

float FastSin(float x)
{
    static const TrigTable table = BuildTrigTable([](float angle) { return std::sin(angle); });
    return Lookup(table, kTrigStepsPerUnit, x);
}

float FastCos(float x)
{
    static const TrigTable table = BuildTrigTable([](float angle) { return std::cos(angle); });
    return Lookup(table, kTrigStepsPerUnit, x);
}
