#pragma once

#include <string>

// The Shoalmere kit: a sandy shore (Z up) seen from the dunes toward the sea
// (+Y), written into one folder laid out as hosted content:
//   Shoalmere.SSS      the shore "Sand01" with its foam dummies, foam layer,
//                      grass, driftwood, shells, bottle and the palm's
//                      shadow; the palm; the water "Water01" over the sea
//                      floor "Bottom01"/"Bottom02"; the sky and the sun; the
//                      foam templates far below the floor; the light
//                      "Direct01"; the views Camera01_01..03 (three),
//                      Camera02_01..02 (two) and Camera03_01 (one), the
//                      ones numbered 02 and 03 of the first set and 02 of
//                      the second with a path;
//   Textures/          the pictures (ShoalmereTextures) and "Environment.dds";
//   Sounds/            "ambient.ogg", "shoalmere.ogg", "wavesound01..05.ogg".
// The materials, the values file and the object lists are hand-written
// (resources/Shoalmere/) and staged beside them.
namespace ShoalmereKit
{
bool Write(const std::string& folder);
}
