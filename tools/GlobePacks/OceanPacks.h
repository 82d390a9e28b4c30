#pragma once

#include <string>

// The globe's ocean layers: "currents.SSS" (two current ribbons, a legend
// plate of another material, the names' marker nodes and the currents' pick
// meshes) and "ships.SSS" (three ships and an icebreaker with their wakes, a
// ship's pick mesh and the closed sea routes), with their textures.
namespace OceanPacks
{
bool Write(const std::string& folder);
}
