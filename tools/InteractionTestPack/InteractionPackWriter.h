#pragma once

#include <string>

// The camera-interaction test pack. Up is +Z. Cameras "Camera_01" to
// "Camera_10" stand on nodes of their own (kCameraSpots) and look along +Y;
// the nodes "A", "B", "C" animate over frames 0-30 (A and B carry the
// entities "A_mesh" and "B_mesh"); "Path01" to "Path04" lie on a curve that
// "Mover01" (with the child "Dummy01" and its entity "Mover_mesh") can
// follow; "Statue01" faces +Y; "Origin01" stands at the origin; "Target01"
// lies 90 degrees and "Target02" 1 degree to the right of Camera_02's view.
namespace InteractionPack
{
struct Spot
{
    float x, y, z;
};

// Where the cameras stand, Camera_01 first.
constexpr Spot kCameraSpots[10] = {
    {0, -500, 100},   {0, -500, 100}, {1000, 150, 50}, {1000, -150, 50}, {1150, 0, 50},
    {1000, 1000, 50}, {-200, 250, 0}, {0, -2000, 100}, {-200, 300, 60},  {300, -300, 100},
};
constexpr Spot kStatue = {1000, 0, 0};
constexpr Spot kNodeA = {-200, 300, 0};
constexpr Spot kNodeB = {0, 300, 0};
constexpr Spot kNodeC = {200, 300, 0};
constexpr Spot kPath[4] = {{-300, 800, 0}, {-100, 900, 0}, {100, 900, 0}, {300, 800, 0}};
constexpr Spot kTarget01 = {500, -500, 100};
// 1 degree right of +Y, 500 units from Camera_02.
constexpr Spot kTarget02 = {8.7262f, -0.0762f, 100};

bool Write(const std::string& folder);
}
