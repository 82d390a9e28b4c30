#pragma once

#include <string>

// The Drifthollow village kit: a square of houses with lit windows and
// garlands, a fir with four lamps, a clock tower, a skating rink that
// mirrors them, street lamps with glass and halos, a flag, a bird, shiny
// signs, chimney smoke, cameras named by group and showing time, and the
// people and skaters with their script and surface.
namespace DrifthollowKit
{
// Where the rink's centre lies (its mirror plane passes through it).
constexpr float kRinkX = 0.0f;
constexpr float kRinkY = -700.0f;

bool Write(const std::string& folder);
}
