#pragma once

#include <string>

// The globe sky's stars: "stars.bin" (the authored bright stars with their
// catalogue numbers, then a faint field to fill the sky, numbered 0),
// "constellations.bin" (the authored figures and boundaries) and the
// star textures "Star01.dds" (both star fields) and "Star02.dds" (the
// figure stars), and the artwork of a few constellations
// ("constellations.SSS", one quad named like its constellation each, with
// its picture).
namespace StarrySkyPacks
{
// How many faint stars fill the sky beside the authored ones.
constexpr size_t kFaintStars = 4000;

// The catalogue and the artwork scene into folder, the pictures into
// folder/Textures.
bool Write(const std::string& folder);
}
