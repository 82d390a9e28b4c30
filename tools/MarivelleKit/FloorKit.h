#pragma once

#include <string>

// The ocean floor in its three versions, each a scene file with its own
// entities and a list of their names (one a line) that the scene shows and
// hides by:
//   Ocean_floor.SSS       "objs_full_floor.txt"  a fine sand floor with
//                         dunes and eight boulders;
//   Ocean_floor_low.SSS   "objs_low_floor.txt"   a coarser floor, three boulders;
//   Ocean_floor_lite.SSS  "objs_lite_floor.txt"  one flat sheet of sand;
//   Textures/MarivelleSand.png, Textures/MarivelleRock.png.
namespace MarivelleKit
{
// Height of the floor under the units' water.
constexpr float kFloorHeight = -90.0f;

bool WriteFloor(const std::string& folder);
}
