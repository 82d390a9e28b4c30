#pragma once

#include <string>

// The globe's grass test pack: a tuft of blades and two region surfaces
// with their density images and lightmaps.
namespace GrassPacks
{
// "GrassTest.SSS" with "Grass_sample01_01", "Grass_surface_SAM" and
// "Grass_surface_NAM", and their textures in folder/Textures.
bool Write(const std::string& folder);
}
