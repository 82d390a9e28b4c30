#pragma once

#include <vector>

// The height-field water of the clock scenes: a grid of heights, row by row
// (index = row * columns + column), simulated with a damped wave equation on
// two buffers, the current heights and the ones of the step before. Each
// water keeps its own edges, clock and mesh; this is the part they share.
namespace HeightFieldWaves
{
// Side of the square block a drop touches; a grid needs at least this many
// columns and rows.
constexpr int DropSpan = 7;

// One step of the interior cells (every cell off the border): previous
// becomes the new heights, the average of the four neighbours plus
// (1 - viscosity) times the last change. Viscosity 0 is undamped, 1 keeps
// no motion.
void PropagateInterior(const std::vector<float>& current, std::vector<float>& previous, int columns, int rows,
                       float viscosity);

// A drop: the 7 x 7 block whose top-left cell is (column, row) gets
// scale * max(0, 6 - dx^2 - dy^2) at offset (dx, dy) from its centre, a
// paraboloid of radius sqrt(6) cells (a negative scale dents the water).
void AddDrop(std::vector<float>& heights, int columns, int column, int row, float scale);
}
