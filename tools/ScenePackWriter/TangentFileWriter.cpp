#include "TangentFileWriter.h"

#include <cstring>
#include <fstream>

namespace
{
void AppendU32(std::string& out, uint32_t value)
{
    char bytes[4];
    std::memcpy(bytes, &value, 4);
    out.append(bytes, 4);
}

void AppendVectors(std::string& out, const std::vector<std::array<float, 3>>& vectors)
{
    AppendU32(out, static_cast<uint32_t>(vectors.size()));
    for (const std::array<float, 3>& vector : vectors)
        out.append(reinterpret_cast<const char*>(vector.data()), sizeof(float) * 3);
}
}

void TangentFileWriter::Add(TangentFileRecord record)
{
    m_Records.push_back(std::move(record));
}

std::string TangentFileWriter::Bytes() const
{
    std::string out;
    AppendU32(out, 0);
    for (const TangentFileRecord& record : m_Records)
    {
        AppendU32(out, static_cast<uint32_t>(record.name.size()));
        out += record.name;
        out.append((4 - record.name.size() % 4) % 4, '\0');
        AppendU32(out, static_cast<uint32_t>(record.vertices.size()));
        out += record.vertices;
        AppendU32(out, static_cast<uint32_t>(record.indices.size()));
        out.append(reinterpret_cast<const char*>(record.indices.data()), record.indices.size() * 2);
        AppendVectors(out, record.tangents);
        AppendVectors(out, record.binormals);
    }
    return out;
}

bool TangentFileWriter::Write(const std::string& path) const
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    const std::string bytes = Bytes();
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}
