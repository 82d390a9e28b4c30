#include "SurfaceGrid.h"

#include <cmath>
#include <ostream>

void FillSurface(CUnitSurface& surface, const std::vector<std::string>& map, float cellWidth, float cellHeight,
                 const std::function<float(int row, int column)>& height)
{
    const int rows = static_cast<int>(map.size());
    const int columns = static_cast<int>(map.front().size());
    surface.InitGrid(0.0f, 0.0f, cellWidth * static_cast<float>(columns - 1),
                     cellHeight * static_cast<float>(rows - 1), columns, rows);
    for (int row = 0; row < rows; ++row)
    {
        for (int column = 0; column < columns; ++column)
        {
            if (map[row][column] != '#')
                surface.AddNode(row, column, height ? height(row, column) : 0.0f);
        }
    }
    surface.LinkNodes();
    surface.GetRandomNodePosition();
    surface.SetValid(true);
}

GridPosition PositionOf(const CUnitSurface& surface, const NetNode* node)
{
    if (!node)
        return {-1, -1};
    return {static_cast<int>(std::lround(node->Position.y / surface.GetCellHeight())),
            static_cast<int>(std::lround(node->Position.x / surface.GetCellWidth()))};
}

std::vector<GridPosition> PositionsOf(const CUnitSurface& surface, const std::vector<NetNode*>& nodes)
{
    std::vector<GridPosition> positions;
    for (const NetNode* node : nodes)
        positions.push_back(PositionOf(surface, node));
    return positions;
}

std::ostream& operator<<(std::ostream& out, const GridPosition& position)
{
    return out << "(" << position.row << ", " << position.column << ")";
}
