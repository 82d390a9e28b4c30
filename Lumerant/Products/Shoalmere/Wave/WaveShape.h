#pragma once

namespace Shoalmere3D
{
// The state of a wave cycle (the numbers are the ones the scene's parts compare).
enum class WavePhase
{
    Falling = 0,
    Rising = 1,
    Holding = 2,
};

// Where a wave cycle stands at a phase p in [0, 2 h + 2 pi): a quarter sine
// rise to 1, a hold of h, a half sine fall to -1, a hold of h and a quarter
// sine rise back to 0. offset is the coast offset in [-1, 1], slope its
// derivative by the phase (0 while holding).
struct WaveShape
{
    float offset;
    float slope;
    WavePhase phase;
};

constexpr float kHalfPi = 1.5707964f;
constexpr float kPi = 3.1415927f;
constexpr float kThreeHalfPi = 4.712389f;
constexpr float kTwoPi = 6.2831855f;

WaveShape ShapeAt(float phase, float holdTime);
}
