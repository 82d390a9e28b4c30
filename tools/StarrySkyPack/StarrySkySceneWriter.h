#pragma once

#include <string>

// Sky scene files for the starry sky: "PLANET_Moon", a sphere of radius 1
// with the material "MoonSurface", and the space spheres "Space01".."Space03",
// boxes of half side 1, 2 and 3 facing inward, with the material
// "SpaceSurface". Every object sits on a node of its own name.
namespace StarrySkySceneWriter
{
// False when the file cannot be written.
bool Write(const std::string& path);
// The space spheres alone, and the moon alone, for scenes that load them as two packs.
bool WriteSpace(const std::string& path);
bool WritePlanets(const std::string& path);
}
