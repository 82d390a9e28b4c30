#include "UnitNameCounts.h"

std::unordered_map<std::string, int> UnitNameCounts;
