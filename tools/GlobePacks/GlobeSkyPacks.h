#pragma once

#include "GlobeSurfaceShapes.h"

#include <string>
#include <vector>

// What surrounds the globe: the space spheres and the simple atmosphere's
// halo as packs, the point billboards' sprites
// and the autoview camera's zoom maps.
namespace GlobeSkyPacks
{
// The places of interest in a mode's zoom map: the autoview camera zooms
// in as it comes near one.
struct ModeZoomMap
{
    const char* mode;
    std::vector<GlobeSurfaceShapes::LatLon> places;
};
// The zoom maps' size in pixels.
constexpr int kZoomMapWidth = 64;
constexpr int kZoomMapHeight = 32;

// "space.SSS", "space_low.SSS", "atmosphere.SSS" into folder.
bool WritePacks(const std::string& folder);
// "Points01.tga", "Points02.tga", the base zoom map, the modes' zoom maps
// ("ZoomMap-<mode>.tga") and the packs' textures into folder.
bool WriteTextures(const std::string& folder, const std::vector<ModeZoomMap>& modeZoomMaps);
}
