#pragma once

#include "QuadMesh.h"

// The raven of the kits' night scenes, posed frame by frame for a morph
// animation: in its own space, up along +y and its beak along +z.
namespace RavenFigure
{
// spread opens the wings (0 folded, 1 wide), lift raises them (-1 down, 1
// up), dip lowers the head (negative: raised) and turn looks aside.
QuadMesh Pose(float spread, float lift, float dip, float turn);
}
