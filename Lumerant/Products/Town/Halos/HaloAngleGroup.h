#pragma once

#include "Town/Halos/HaloAngleItem.h"

#include <vector>

namespace Town3D
{
// Billboard halos that fade alike: fully seen up to the start angle (radians)
// between their authored and their current direction, gone from the end angle on.
struct HaloAngleGroup
{
    std::vector<HaloAngleItem> items;
    float startDisappearAngle = 0.0f;
    float endDisappearAngle = 1.5707964f;
};
}
