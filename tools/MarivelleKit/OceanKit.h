#pragma once

#include <QuadMesh.h>

#include <array>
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
//               "Sunlight01", the daylight from above; "Camera_Cylinder02",
//               the hidden cylinder around the static camera "Camera02";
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

// Where the static camera stands.
constexpr std::array<float, 3> kStaticEye = {330.0f, -330.0f, 90.0f};

bool WriteOcean(const std::string& folder);

// A picture of size x size pixels painted point by point (u, v in 0..1 from
// the top left), written as PNG, or as Targa for a ".tga" name.
using Painter = std::array<float, 4> (*)(float u, float v);
bool WriteImage(const std::string& path, int size, Painter paint);
// An upright eight-sided prism of a radius and a height around its node.
QuadMesh Prism(float radius, float height);
}
