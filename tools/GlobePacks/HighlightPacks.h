#pragma once

#include <string>

// What the globe's pick objects and highlights are made of.
namespace HighlightPacks
{
// "PickHelpersTest.SSS": helper meshes named as the objects database's scene
// objects ("Lake12" for "Lake", "Island3" for none), and a version-2 ".hlt"
// point file for each highlightable type that the database names: the
// segments, as point pairs on the globe, of the Earth's lines that outline
// its objects (the land borders for "COUNTRY", the states' borders, the
// islands' coasts, only the small islands' for "ARCHIPELAGO", the named
// parallels, the rivers); the stars keep a ring of points. Throws
// std::runtime_error when the map package is missing.
bool Write(const std::string& folder);
}
