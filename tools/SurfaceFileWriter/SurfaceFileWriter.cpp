#include "SurfaceFileWriter.h"

#include <cstring>
#include <fstream>

namespace
{
void PutWord(std::string& bytes, uint32_t word)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<char>((word >> shift) & 0xFF));
}

template <typename Value>
void Put(std::string& bytes, Value value)
{
    static_assert(sizeof(Value) == 4, "surface file fields are 32-bit");
    uint32_t word;
    std::memcpy(&word, &value, sizeof word);
    PutWord(bytes, word);
}
}

SurfaceFileWriter::Header SurfaceFileWriter::GridHeader(uint32_t hashX, uint32_t hashY, uint32_t hashZ, float originX,
                                                        float originY, float cellWidth, float cellHeight,
                                                        int32_t columnCells, int32_t rowCells)
{
    Header header;
    header.HashX = hashX;
    header.HashY = hashY;
    header.HashZ = hashZ;
    header.Width = cellWidth * static_cast<float>(columnCells);
    header.Height = cellHeight * static_cast<float>(rowCells);
    header.CellWidth = cellWidth;
    header.CellHeight = cellHeight;
    header.OriginX = originX;
    header.OriginY = originY;
    header.ColumnCells = columnCells;
    header.RowCells = rowCells;
    return header;
}

void SurfaceFileWriter::AddNode(int32_t row, int32_t column, float z)
{
    m_Nodes.push_back({row, column, m_Header.OriginX + static_cast<float>(column) * m_Header.CellWidth,
                       m_Header.OriginY + static_cast<float>(row) * m_Header.CellHeight, z});
}

std::string SurfaceFileWriter::ToBytes() const
{
    std::string bytes;
    Put(bytes, m_Header.Format);
    Put(bytes, m_Header.Version);
    Put(bytes, m_Header.HashX);
    Put(bytes, m_Header.HashY);
    Put(bytes, m_Header.HashZ);
    Put(bytes, m_Header.Width);
    Put(bytes, m_Header.Height);
    Put(bytes, m_Header.CellWidth);
    Put(bytes, m_Header.CellHeight);
    Put(bytes, m_Header.OriginX);
    Put(bytes, m_Header.OriginY);
    Put(bytes, m_Header.ColumnCells);
    Put(bytes, m_Header.RowCells);
    for (const Node& node : m_Nodes)
    {
        Put(bytes, node.Row);
        Put(bytes, node.Column);
        Put(bytes, node.X);
        Put(bytes, node.Y);
        Put(bytes, node.Z);
    }
    return bytes;
}

bool SurfaceFileWriter::Save(const std::string& path) const
{
    const std::string bytes = ToBytes();
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file.flush());
}

bool SurfaceFileWriter::SaveFlatGrid(const std::string& path, const std::vector<float>& positions, float originX,
                                     float originY, float cell, int32_t columnCells, int32_t rowCells, float height)
{
    uint32_t hash[3] = {0xAAAAAAAAu, 0xBBBBBBBBu, 0xCCCCCCCCu};
    for (size_t i = 0; i < positions.size(); ++i)
    {
        uint32_t bits;
        std::memcpy(&bits, &positions[i], sizeof bits);
        hash[i % 3] ^= bits;
    }
    SurfaceFileWriter surface(GridHeader(hash[0], hash[1], hash[2], originX, originY, cell, cell, columnCells, rowCells));
    for (int32_t row = 0; row <= rowCells; ++row)
        for (int32_t column = 0; column <= columnCells; ++column)
            surface.AddNode(row, column, height);
    return surface.Save(path);
}
