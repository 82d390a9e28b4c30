#pragma once

#include "RegionAtlas.h"

#include <string>

// The Earth's land as the globe's kit draws it (the land mask of the public
// map package, with its continent groups), and the regions the globe's
// group textures cover: each group's texture shows a few boxes of the map.
namespace Landmasses
{
// 1 on land, 0 at sea and on lakes.
float LandAt(float longitude, float latitude);

// The continent group of the land at a place, null at sea.
const char* GroupAt(float longitude, float latitude);

// The group whose region (the boxes its texture shows) holds a place, null
// far out on the ocean; where regions overlap, the islands' and polar caps'
// come before the continents'.
const char* RegionAt(float longitude, float latitude);

// The texture layout of a group's region, each box with margin around it
// (half the side of the globe's largest tile).
RegionAtlas AtlasOf(const std::string& group);
}
