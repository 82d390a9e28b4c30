#pragma once

#include <string>

// The Hoarwend kit: the frosty walk "Hoarwend.SSS" (snowy ground and path,
// rimed oaks and firs, the two hidden snow grids that carry the glints,
// "Snowsparkle01" and "Snowsparkle02", the snow's emitter "Dummy_snow01" and
// the sound dummies), its sky, the woodland's units, the values, the
// glint picture and its two masks, and the tones.
namespace HoarwendKit
{
// The glittering snow field: "Snowsparkle01" spans these x and y, a grid of
// kFieldCells x kFieldCells cells, its second texture set running 0..1 across it.
constexpr float kFieldX0 = -1600.0f;
constexpr float kFieldX1 = 1600.0f;
constexpr float kFieldY0 = -1900.0f;
constexpr float kFieldY1 = 900.0f;
constexpr int kFieldCells = 40;

bool Write(const std::string& folder);
}
