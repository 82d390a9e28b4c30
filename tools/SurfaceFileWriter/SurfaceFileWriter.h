#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A navigation-surface cache file in the making: the 52-byte header and the
// 20-byte node records, all fields little-endian. Every header field can be
// set to anything, so tests can also write files the loader must refuse.
class SurfaceFileWriter
{
public:
    struct Header
    {
        uint32_t Format = 0;
        uint32_t Version = 1;
        uint32_t HashX = 0;
        uint32_t HashY = 0;
        uint32_t HashZ = 0;
        float Width = 0.0f;
        float Height = 0.0f;
        float CellWidth = 0.0f;
        float CellHeight = 0.0f;
        float OriginX = 0.0f;
        float OriginY = 0.0f;
        int32_t ColumnCells = 0;
        int32_t RowCells = 0;
    };

    struct Node
    {
        int32_t Row;
        int32_t Column;
        float X;
        float Y;
        float Z;
    };

    // A grid of cells of the given size from the origin, with its hash words;
    // the stored cell sizes are width / column cells and height / row cells.
    static Header GridHeader(uint32_t hashX, uint32_t hashY, uint32_t hashZ, float originX, float originY,
                             float cellWidth, float cellHeight, int32_t columnCells, int32_t rowCells);

    explicit SurfaceFileWriter(const Header& header)
        : m_Header(header)
    {
    }

    // Adds a node at the grid position, its x and y from the header's grid.
    void AddNode(int32_t row, int32_t column, float z);
    // Adds a record as given.
    void AddRecord(const Node& node) { m_Nodes.push_back(node); }

    // A flat grid at the given height over columnCells x rowCells cells from
    // the origin, tied to the surface mesh by its hash: the bit patterns of
    // every vertex's x, y and z (positions as x, y, z triples) folded with
    // XOR over the start words. Written to path; false when it cannot be.
    static bool SaveFlatGrid(const std::string& path, const std::vector<float>& positions, float originX,
                             float originY, float cell, int32_t columnCells, int32_t rowCells, float height = 0.0f);

    std::string ToBytes() const;
    // Writes the bytes to a file; false when it cannot be written whole.
    bool Save(const std::string& path) const;

private:
    Header m_Header;
    std::vector<Node> m_Nodes;
};
