#include "Common/ClockScenes/HeightFieldWaves.h"

#include <algorithm>

namespace HeightFieldWaves
{
void PropagateInterior(const std::vector<float>& current, std::vector<float>& previous, int columns, int rows,
                       float viscosity)
{
    const float keep = 2.0f - viscosity;
    const float fade = 1.0f - viscosity;
    for (int row = 1; row < rows - 1; ++row)
    {
        for (int k = row * columns + 1; k < (row + 1) * columns - 1; ++k)
            previous[k] = (current[k + columns] + current[k - columns] + current[k - 1] + current[k + 1]) * 0.25f -
                          current[k] + (keep * current[k] - fade * previous[k]);
    }
}

void AddDrop(std::vector<float>& heights, int columns, int column, int row, float scale)
{
    constexpr int radius = DropSpan / 2;
    for (int dy = -radius; dy <= radius; ++dy)
    {
        for (int dx = -radius; dx <= radius; ++dx)
            heights[(row + radius + dy) * columns + (column + radius + dx)] +=
                static_cast<float>(std::max(0, 6 - dx * dx - dy * dy)) * scale;
    }
}
}
