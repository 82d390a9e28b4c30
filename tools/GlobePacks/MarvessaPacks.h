#pragma once

#include "GlobeSurfaceShapes.h"

#include <string>
#include <vector>

// The Marvessa edition's landmarks: "buildings_LOD.SSS" with the Eiffel tower
// at two levels of detail (Build_Tower01_LOD0/1), a glass skyscraper in Dubai
// (Build_Glass01_LOD0, transparent), the Las Vegas fountain with its foam,
// the London wheel turning with its cabins on its rim, a Texas oil pump
// nodding (Pump_Dummy01_Texas, Pump_Arm_Texas, Pump_Arm_Texas_anim), the
// Statue of Liberty and the Colosseum with their pick helpers, the three
// named road and railway routes (two texture sets, an "Alpha" unit), the
// Silk Road and the Bermuda triangle; their textures, and their speeds,
// fountain noise and route colours appended to "values.txt".
namespace MarvessaPacks
{
bool Write(const std::string& folder);
// Where the landmarks stand, the places the tour zooms in on.
std::vector<GlobeSurfaceShapes::LatLon> LandmarkPlaces();
}
