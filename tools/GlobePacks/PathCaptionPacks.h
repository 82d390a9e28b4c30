#pragma once

#include <string>

// The marker nodes that path captions are laid along.
namespace PathCaptionPacks
{
// "LakesTest.SSS": the dummies of the objects database's "Lakes" group
// (two lakes, two stretches of a current, a name with a blank and an
// apostrophe), a lake of one dummy and nodes whose names only look like
// dummies.
bool WriteLakesTest(const std::string& path);

// The packs of the objects database's spline object groups ("<group>.SSS"):
// the curves that the names of a sea, a peninsula, a river, the equator, a
// lake and a current follow, a little above the globe; the sea's, the
// peninsula's and the lake's through their middles on the real map, the
// river's along its real course. Throws std::runtime_error when the map
// package is missing.
bool WriteSplineGroups(const std::string& folder);
}
