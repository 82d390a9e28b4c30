#include "RavenFigure.h"

namespace RavenFigure
{
QuadMesh Pose(float spread, float lift, float dip, float turn)
{
    QuadMesh raven;
    raven.AddBox({0, 18, 0}, {11, 11, 26});
    raven.AddBox({10 * turn, 30 - 14 * dip, 27 + 5 * dip}, {8, 8, 9});
    raven.AddBox({12 * turn, 28 - 15 * dip, 41 + 5 * dip}, {2.5f, 2.5f, 7});
    raven.AddBox({0, 20, -34}, {9, 2, 11});
    for (float side : {-1.0f, 1.0f})
    {
        raven.AddBox({side * 4, 3, 2}, {1.5f, 6, 1.5f});
        raven.AddBox({side * (13 + 24 * spread), 20 + 6 * spread + 22 * lift * spread, -2},
                     {2 + 24 * spread, 8 - 6 * spread, 20 - 5 * spread});
    }
    return raven;
}
}
