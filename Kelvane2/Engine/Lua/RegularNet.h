#pragma once

#include "NetNode.h"
#include "NodeCollection.h"

#include <cfloat>
#include <memory>
#include <vector>

// The grid of a navigation surface: (row cells + 1) rows of (column cells + 1)
// entries, each a node or empty (not walkable). The node of row r, column c
// lies at (origin x + c * cell width, origin y + r * cell height). Also holds
// the work lists of the path search and the named node collections.
struct RegularNet
{
    using Row = std::vector<std::shared_ptr<NetNode>>;

    // The node at a grid position; null for a hole or a position outside.
    NetNode* GetNode(int row, int column) const
    {
        if (row < 0 || row >= static_cast<int>(Rows.size()))
            return nullptr;
        const Row& entries = Rows[row];
        if (column < 0 || column >= static_cast<int>(entries.size()))
            return nullptr;
        return entries[column].get();
    }

    std::vector<Row> Rows;
    bool NodeListBuilt = false;
    // Every node, row by row, columns ascending, once built.
    std::vector<std::shared_ptr<NetNode>> NodeList;
    float Width = 0.0f;
    float Height = 0.0f;
    float CellHeight = 0.0f;
    float CellWidth = 0.0f;
    float OriginX = 0.0f;
    float OriginY = 0.0f;
    int RowCells = 0;
    int ColumnCells = 0;
    float LowestHeight = FLT_MAX;
    float HighestHeight = -FLT_MAX;
    std::vector<NetNode*> FrontierA;
    std::vector<NetNode*> FrontierB;
    bool PathFound = false;
    std::vector<std::unique_ptr<NodeCollection>> NodeCollections;
};
