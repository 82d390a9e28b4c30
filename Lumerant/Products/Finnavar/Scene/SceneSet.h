#pragma once

#include <string>
#include <vector>

namespace Finnavar3D
{
// One exchangeable part of the underwater scene ("Bottom", the seabed, or
// "Finnavar", the shark species): the alternatives of its list file, one row
// each, the row chosen and the row whose content is in the scene, and the
// scene nodes the last load made (an exchange destroys them).
struct SceneSet
{
    // The row for a requested number: at most the last row, at least row 0.
    // −1 when the set has no rows.
    int RowFor(int number) const;

    std::string name;
    std::vector<std::vector<std::string>> rows;
    int current = -1;
    int loaded = -1;
    // Until the first load, which happens at once, without the cover.
    bool firstLoad = true;
    std::vector<std::string> nodeNames;
    // Per row, the entities that receive the caustic projection ("Bottom" only).
    std::vector<std::vector<std::string>> causticObjects;
};
}
