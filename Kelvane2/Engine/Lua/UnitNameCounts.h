#pragma once

#include <string>
#include <unordered_map>

// How many units the unit manager has created under each unit name during the
// current scene; the second and later units of a name get a numbered suffix.
// Emptied whenever a scene application is created or destroyed.
extern std::unordered_map<std::string, int> UnitNameCounts;
