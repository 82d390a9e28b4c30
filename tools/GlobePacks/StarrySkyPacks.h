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
// folder/Textures. False, with the reason on the standard error, when the
// sky atlas's files are missing or unreadable.
bool Write(const std::string& folder);
// The values of the sky's captions (stars, constellations, sun, moon and
// planets) for the values file of a scene that shows the sky map: without
// them the caption groups have no size and draw nothing.
std::string CaptionValues();
}
