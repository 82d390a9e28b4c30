#pragma once

#include <string>

// The Civitane edition's content: crowds of low-poly people in the dress
// colours of their lands standing over the continents, each crowd with a tree
// and a soft shadow, a city park with lightmapped tree crowns, and the
// language regions' pick helpers.
namespace CivitanePacks
{
// "people_LOD.SSS": People_Walker<NN>_LOD0..2 (fewer triangles each level),
// People_trees_leaves<NN>_LOD0..2 and People_trees_trunk<NN>_LOD0..2,
// People_Shadow<NN>_LOD0..2 (material "PeopleShadow", whose first technique
// "depthCheck" has no programs), the park "People_Park01" with
// Park_trees_leaves01..03 and their trunks, and "HPPL_<language>" helpers;
// the textures, and "Civitane.txt" (the mode's fog and level distances).
bool Write(const std::string& folder);
}
