#pragma once

#include <SceneFileBuilder.h>
#include <ShapeMesh.h>

#include <array>
#include <string>

// The garden's low-poly figures, each a node of the scene (or of a parent)
// with one mesh: cones, pyramids, rings of a bowl, a flat grid and the boat's
// hull with its water line.
namespace NightharrowShapes
{
using Vec = std::array<float, 3>;

// A cone standing on the origin: base radius, height, sides.
ShapeMesh Cone(float radius, float height, int sides);
// A four-sided roof over a box of half sides hx, hy, its ridge along x.
ShapeMesh GableRoof(float hx, float hy, float height);
// A bowl of radius (its rim at z = 0, its bottom at -depth).
ShapeMesh Bowl(float radius, float depth, int sides);
// A flat square grid of cells x cells quads, half side h, facing up.
ShapeMesh Grid(float h, int cells);
// A boat's open hull: length along x, beam, depth below its rim at z = 0.
ShapeMesh Hull(float length, float beam, float depth);
// That hull's level section below under its rim, facing up: the water line
// of the hull floating that deep.
ShapeMesh HullSection(float length, float beam, float depth, float below);
// The node's matrix: at position, its local z along forward (x stays horizontal).
SceneFileBuilder::Matrix Facing(const Vec& position, const Vec& forward);
}
