#pragma once

#include <string>

// The open sea's water, schools, rays and plankton, written beside the units:
//   Ocean.SSS   "Ocean01", the surface high overhead, one grid of one
//               material ("Ocean"); "bb_Ray01", a shaft of light hanging
//               from it (one sub-mesh of one buffer, so it can be batched),
//               its caustic frames the units' "Ray_00..07"; the school
//               templates "Fish01" and "Fish02", small fish facing -y of one
//               sub-mesh with two texture sets and a "Bump" map (so their
//               vertices come in two buffers, 40 and 24 bytes) and 16-bit
//               indices; "Camera_caustic_projection01", looking straight down;
//   Textures/   the surface seen from below, its ripples, the fish skins,
//               the shaft's fade and "Plankton01.tga", a soft speck;
//   mipmaps.txt the mip-map groups: the fish and the surface.
namespace MarivelleKit
{
// Height of the surface over the units' water.
constexpr float kSurfaceHeight = 320.0f;
constexpr float kSurfaceSide = 6000.0f;
// The fish are this long along y, head at -1, tail at +1.
constexpr float kFishLength = 2.0f;

bool WriteOcean(const std::string& folder);
}
