#pragma once

#include <string>

// What surrounds the globe: the space spheres and the simple atmosphere's
// halo as packs, the point billboards' sprites
// and the autoview camera's zoom maps.
namespace GlobeSkyPacks
{
// The place (degrees) of the one spot of interest in each mode's zoom map.
struct ZoomSpot
{
    const char* mode;
    float latitude;
    float longitude;
};
extern const ZoomSpot kZoomSpots[5];
// The zoom maps' size in pixels.
constexpr int kZoomMapWidth = 64;
constexpr int kZoomMapHeight = 32;

// "space.SSS", "space_low.SSS", "atmosphere.SSS" into folder.
bool WritePacks(const std::string& folder);
// "Points01.tga", "Points02.tga", the zoom maps and the packs' textures into folder.
bool WriteTextures(const std::string& folder);
}
