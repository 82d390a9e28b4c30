#pragma once

#include <CUnitSurface.h>

#include <functional>
#include <string>
#include <vector>

// Fills a surface from a map, one string per row (row 0 first), one character
// per column: '#' is a hole, anything else a node. Cells are cellWidth x
// cellHeight from the origin; heights come from the function (0 without one).
// Then finishes it the way a loaded surface is finished: linked, its node list
// built, valid.
void FillSurface(CUnitSurface& surface, const std::vector<std::string>& map, float cellWidth = 1.0f,
                 float cellHeight = 1.0f, const std::function<float(int row, int column)>& height = nullptr);

// The grid position of a node of a surface filled from the origin.
struct GridPosition
{
    int row;
    int column;
    bool operator==(const GridPosition& other) const { return row == other.row && column == other.column; }
};
GridPosition PositionOf(const CUnitSurface& surface, const NetNode* node);
std::vector<GridPosition> PositionsOf(const CUnitSurface& surface, const std::vector<NetNode*>& nodes);
std::ostream& operator<<(std::ostream& out, const GridPosition& position);
