#pragma once

#include <string>

// The Florique mode's content: forests of low-poly trees over the continents
// (crowns, branches and trunks in three levels of detail) as the tree pack
// "trees.SSS" and ready-made as the geometry caches "TreesCrowns.bin",
// "TreesBranches.bin" and "TreesTrunks.bin"; the forests' pick helpers
// "trees_helpers.SSS"; the tree templates' textures; the trees' fog appended
// to the mode's values "Florique.txt" (written before by the globe's kit).
namespace FloriquePacks
{
bool Write(const std::string& folder);
}
