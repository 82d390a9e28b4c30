#pragma once

#include <string>

// The stargazing scene's content, "Resources/Astrolind/": the globe's sky
// pieces (the sun with its rays and flares, the space spheres, the Moon and
// the planets, the star catalogue, the constellations and their artwork),
// a dark starfield for the space spheres, the music, and "Sky Map.txt" with
// the sky grid's values and the sky map's own (cameras, captions, font
// scaling, star brightness and planet size ranges). The objects database
// and the sky's caption fonts are copied in from the globe's kit.
namespace AstrolindPacks
{
bool Write(const std::string& folder);
}
