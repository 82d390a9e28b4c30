#include "Orbelline/StarrySky/ConstellationFile.h"

#include <cstring>
#include <stdexcept>

namespace Orbelline3D
{
namespace
{
class Reader
{
public:
    Reader(const uint8_t* data, size_t size, size_t starCount)
        : m_Data(data)
        , m_Size(size)
        , m_StarCount(starCount)
    {
    }

    // A count of items of itemSize bytes each that must fit in what is left.
    uint32_t Count(size_t itemSize, const char* what)
    {
        const uint32_t count = U32(what);
        if (itemSize > 0 && count > (m_Size - m_Offset) / itemSize)
            Fail(std::string(what) + " of " + std::to_string(count) + " does not fit in the file");
        return count;
    }

    uint32_t U32(const char* what)
    {
        uint32_t value;
        std::memcpy(&value, Take(4, what), 4);
        return value;
    }

    float F32(const char* what)
    {
        float value;
        std::memcpy(&value, Take(4, what), 4);
        return value;
    }

    std::string Text(size_t length)
    {
        return std::string(reinterpret_cast<const char*>(Take(length, "name")), length);
    }

    std::vector<std::vector<uint32_t>> Strips()
    {
        std::vector<std::vector<uint32_t>> strips(Count(4, "strip count"));
        for (std::vector<uint32_t>& strip : strips)
        {
            strip.resize(Count(4, "index count"));
            for (uint32_t& index : strip)
            {
                index = U32("star index");
                if (index >= m_StarCount)
                    Fail("star index " + std::to_string(index) + " past the catalogue's " +
                         std::to_string(m_StarCount) + " stars");
            }
        }
        return strips;
    }

    [[noreturn]] void Fail(const std::string& why) const
    {
        throw std::runtime_error(why + " at byte " + std::to_string(m_Offset));
    }

private:
    const uint8_t* Take(size_t count, const char* what)
    {
        if (count > m_Size - m_Offset)
            Fail(std::string("the file ends inside a ") + what);
        const uint8_t* at = m_Data + m_Offset;
        m_Offset += count;
        return at;
    }

    const uint8_t* m_Data;
    size_t m_Size;
    size_t m_StarCount;
    size_t m_Offset = 0;
};
}

std::vector<ConstellationRecord> ReadConstellationFile(const uint8_t* data, size_t size, size_t starCount)
{
    Reader reader(data, size, starCount);
    // The smallest constellation: an empty name and three zero counts.
    std::vector<ConstellationRecord> constellations(reader.Count(16, "constellation count"));
    for (ConstellationRecord& constellation : constellations)
    {
        constellation.name = reader.Text(reader.Count(1, "name length"));
        constellation.linesA = reader.Strips();
        constellation.linesB = reader.Strips();
        constellation.boundary.resize(reader.Count(8, "boundary point count"));
        for (std::pair<float, float>& corner : constellation.boundary)
        {
            corner.first = reader.F32("boundary point");
            corner.second = reader.F32("boundary point");
        }
    }
    return constellations;
}
}
