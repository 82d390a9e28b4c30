#pragma once

#include <string>

// The sunny harbour Brightholm's kit: Hathercombe's village on
// "brightholm.SSS" with the boats on the pond — four rowing boats ("Boat01"
// .. "Boat04" with their oars "Veslo0N" and rowers "Unit_b0N") and two water
// bikes ("Waterbike01/02" with their pedals and riders "Unit_w01" ..
// "Unit_w04") — moved by "UnitsBoat.lua" over "Unit_w_walk01"
// ("UnitSurfaceBoats.bin"), a duckling and a dog among the village's units,
// the music "chronelle_v2.mp3" and the bowl's second water "Fontan_flat_water 02".
namespace BrightholmKit
{
bool Write(const std::string& folder);

// The village's values file, for tests that write a variant.
const std::string& Values();
}
