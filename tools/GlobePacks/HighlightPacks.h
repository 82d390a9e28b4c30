#pragma once

#include <string>

// What the globe's pick objects and highlights are made of.
namespace HighlightPacks
{
// "PickHelpersTest.SSS": helper meshes named as the objects database's scene
// objects ("Lake12" for "Lake", "Island3" for none), and a version-2 ".hlt"
// point file for each highlightable type that the database names.
bool Write(const std::string& folder);
}
