#pragma once

#include <string>
#include <utility>
#include <vector>

// Scene files and tangent companion files for the scene fuzz targets, made
// with the scene-file writers: small files that reach every part of the
// loader (seeds), and the files that showed faults once (reproducers).
namespace FuzzSeedScenes
{
using NamedFiles = std::vector<std::pair<std::string, std::string>>;

NamedFiles SceneSeeds();
NamedFiles SceneReproducers();

// The scene the tangent target loads with every input as its companion file:
// bump-mapped meshes whose sub-meshes "Quad_mesh0", "Pair_mesh0" and
// "Pair_mesh1" the companion files name.
std::string TangentScene();
NamedFiles TangentSeeds();
NamedFiles TangentReproducers();
}
