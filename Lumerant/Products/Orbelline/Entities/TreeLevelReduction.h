#pragma once

namespace Orbelline3D
{
// How one reduced level of the tree manager thins a tree: the triangles
// outside a dome of radiusFactor times the tree's box stay; with
// reduceByCenters a triangle counts by its centroid, otherwise by any corner.
struct TreeLevelReduction
{
    float radiusFactor = 0.0f;
    bool reduceByCenters = false;
};
}
