#include "Finnavar/Scene/SceneSet.h"

#include <algorithm>

namespace Finnavar3D
{
int SceneSet::RowFor(int number) const
{
    if (rows.empty())
        return -1;
    return std::max(0, std::min(number, static_cast<int>(rows.size()) - 1));
}
}
