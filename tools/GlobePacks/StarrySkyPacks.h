#pragma once

#include <string>

// The globe sky's stars: "stars.bin" (every naked-eye star of the sky
// atlas, numbered with its HD number), "constellations.bin" (the atlas's
// figures and boundaries of the 88 constellations) and the
// star textures "Star01.dds" (both star fields) and "Star02.dds" (the
// figure stars), and the artwork of a few constellations
// ("constellations.SSS", one quad named like its constellation each, with
// its picture).
namespace StarrySkyPacks
{
// The catalogue and the artwork scene into folder, the pictures into
// folder/Textures, and the values of the sky's captions (stars,
// constellations with a size each by their extent, sun, moon and planets)
// at the end of the values file folder/valuesFile: without them the
// caption groups have no size and draw nothing. False, with the reason on
// the standard error, when the sky atlas's files are missing or unreadable.
bool Write(const std::string& folder, const std::string& valuesFile);
}
