#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Precomputed tangents of one sub-mesh: whole source vertices in the
// sub-mesh's layout, 16-bit triangle indices, one tangent and binormal per vertex.
struct TangentFileRecord
{
    std::string name;
    std::string vertices;
    std::vector<uint16_t> indices;
    std::vector<std::array<float, 3>> tangents;
    std::vector<std::array<float, 3>> binormals;
};

// Writes tangent companion files (".tbs"): a 4-byte value, then per record the
// padded name, the vertex bytes, the indices, the tangents and the binormals,
// each after its u32 count. Counts are written as the record holds them.
class TangentFileWriter
{
public:
    void Add(TangentFileRecord record);
    std::string Bytes() const;
    // False when the file cannot be written.
    bool Write(const std::string& path) const;

private:
    std::vector<TangentFileRecord> m_Records;
};
