#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace Town3D
{
// Draws of the traffic's own generator (TownTrafficRandom).

// In [0, 1) with 24 bits.
float TrafficUnitDraw();
// Uniform in [0, count - 1]; count above 0.
size_t TrafficIndexBelow(size_t count);

// Fisher-Yates: element i swaps with one at a uniform index up to i.
template <typename T>
void TrafficShuffle(std::vector<T>& items)
{
    for (size_t i = 1; i < items.size(); ++i)
        std::swap(items[i], items[TrafficIndexBelow(i + 1)]);
}
}
