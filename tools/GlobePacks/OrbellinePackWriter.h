#pragma once

#include <array>
#include <string>

// The globe of the globe scenes: "orbelline.SSS" and "orbelline_low.SSS",
// the sphere cut into its continent groups, oceans, poles and seam, with the
// markers, night lights and ocean billboards on it; and the textures of every
// continent group in each map's and mode's variant, cut from the public maps
// of the Earth over the group's region, with its city lights.
namespace OrbellinePack
{
// The globe's radius in the packs' units.
constexpr float kRadius = 18600.0f;

// The continent groups, each a piece "Continent_<group>" wearing "<group>_G.png".
extern const char* const kContinentGroups[7];

// The variant tags every group's texture exists in ("<group>_<tag>.png").
extern const char* const kVariantTags[7];

// The point of the globe at a latitude and longitude (degrees) and height
// above the surface: longitude 0 on -y, 90 east on +x, the north pole on +z.
std::array<float, 3> Surface(float latitude, float longitude, float height = 0.0f);

// The pack at its full detail, or the low one, into path.
bool WriteGlobe(const std::string& path, bool low);
// The globe's textures into folder.
bool WriteTextures(const std::string& folder);
}
