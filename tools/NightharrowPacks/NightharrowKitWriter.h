#pragma once

#include <string>

// The haunted garden's content kit: the garden, its cameras, its sky and
// the water's reflection shapes as scene files, the stars, and the
// textures of the flames, halos, fireflies, steam, foam and the water's
// night environment.
namespace NightharrowKit
{
// Writes the kit into the folder; false when a file cannot be written.
bool Write(const std::string& folder);
}
