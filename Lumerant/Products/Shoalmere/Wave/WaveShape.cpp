#include "Shoalmere/Wave/WaveShape.h"

#include <cmath>

namespace Shoalmere3D
{
WaveShape ShapeAt(float p, float h)
{
    if (p < kHalfPi)
        return {std::sin(p), std::cos(p), WavePhase::Rising};
    if (p < h + kHalfPi)
        return {1.0f, 0.0f, WavePhase::Holding};
    if (p < h + kThreeHalfPi)
        return {std::sin(p - h), std::cos(p - h), WavePhase::Falling};
    if (p < 2.0f * h + kThreeHalfPi)
        return {-1.0f, 0.0f, WavePhase::Holding};
    return {std::sin(p - 2.0f * h), std::cos(p - 2.0f * h), WavePhase::Rising};
}
}
