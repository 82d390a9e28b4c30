#pragma once

#include <string>

// The globe's grass test pack: a tuft of blades and two region surfaces
// with their density images and lightmaps.
namespace GrassPacks
{
// "GrassTest.SSS" with "Grass_sample01_01", "Grass_surface_SAM" and
// "Grass_surface_NAM", and their textures in folder/Textures.
bool Write(const std::string& folder);
// The thematic modes' grass "grass.SSS", "grass_faunelle.SSS" and
// "grass_people.SSS": the tuft and the surfaces "Grass_surface_SAM", "_NAM"
// and "_AFR" over the kit's continents, densely grown.
bool WriteModePacks(const std::string& folder);
}
