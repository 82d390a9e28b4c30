#pragma once

#include "Common/Shadows/ProjectedShadowPass.h"

#include <functional>
#include <vector>

class CUnit;

// The projected shadows' casters of Lua units: per unit with an entity on a
// node, every entity below that node (its figure and what it carries), at
// the unit's strength of the frame (full strength without one). Scene thread.
std::vector<ProjectedShadowCaster> UnitShadowCasters(const std::vector<CUnit*>& units,
                                                     const std::function<float(CUnit*)>& strength = {});
