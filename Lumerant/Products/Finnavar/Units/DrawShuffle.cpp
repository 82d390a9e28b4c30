#include "Finnavar/Units/DrawShuffle.h"

#include <utility>

namespace Finnavar3D
{
uint32_t DrawBelow(uint32_t n, std::mt19937& generator)
{
    constexpr uint32_t kLargest = 4294967295u;
    for (;;)
    {
        const uint32_t r = static_cast<uint32_t>(generator());
        if (r / n < kLargest / n || kLargest % n == n - 1)
            return r % n;
    }
}

void DrawShuffle(std::vector<int>& values, std::mt19937& generator)
{
    for (size_t i = 1; i < values.size(); ++i)
    {
        const size_t k = DrawBelow(static_cast<uint32_t>(i + 1), generator);
        if (k != i)
            std::swap(values[i], values[k]);
    }
}
}
