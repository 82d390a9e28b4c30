#include "Pn2File.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace EarthData
{
namespace
{
constexpr uint8_t kVersion = 2;
constexpr uint8_t kMultiGeometry = 4;
// Coordinates are stored in half arc minutes.
constexpr double kUnitsPerDegree = 120.0;
constexpr int kLatitudeLimit = 90 * 120;
constexpr int kLongitudeLimit = 180 * 120;
// An absolute node: latitude, longitude and its count of relative nodes.
constexpr size_t kNodeBytes = 6;

class Pn2Reader
{
public:
    Pn2Reader(const uint8_t* data, size_t size, const std::string& source)
        : m_Data(data)
        , m_Size(size)
        , m_Source(source)
    {
    }

    std::vector<Pn2Feature> Features()
    {
        if (Byte() != kVersion)
            Fail("not a version 2 vector file");
        const uint32_t shapeCount = Word();
        const uint8_t coloured = Byte();
        if (coloured > 1)
            Fail("bad colour flag");
        std::vector<Pn2Feature> features;
        while (m_Offset < m_Size)
        {
            const uint8_t flag = Byte();
            const uint32_t id = Word();
            const int colour = coloured ? Byte() : -1;
            // A polygon's inner boundaries may follow it as records of their own.
            if (features.empty() || features.back().id != id)
                features.push_back({id, colour, {}});
            std::vector<Pn2Shape>& shapes = features.back().shapes;
            if (flag == kMultiGeometry)
            {
                const uint8_t parts = Byte();
                for (uint8_t part = 0; part < parts; ++part)
                {
                    const uint8_t partFlag = Byte();
                    Word();
                    shapes.push_back(Shape(partFlag));
                }
            }
            else
                shapes.push_back(Shape(flag));
        }
        size_t read = 0;
        for (const Pn2Feature& feature : features)
            read += feature.shapes.size();
        if (read != shapeCount)
            Fail("holds " + std::to_string(read) + " shapes, its header says " + std::to_string(shapeCount));
        return features;
    }

private:
    Pn2Shape Shape(uint8_t flag)
    {
        if (flag > static_cast<uint8_t>(Pn2Kind::InnerBoundary))
            Fail("unknown shape flag " + std::to_string(flag));
        Pn2Shape shape{static_cast<Pn2Kind>(flag), {}};
        const uint32_t nodes = Word();
        if (nodes > (m_Size - m_Offset) / kNodeBytes)
            Fail("shape of " + std::to_string(nodes) + " nodes is cut short");
        for (uint32_t node = 0; node < nodes; ++node)
        {
            const int latitude = Signed16();
            const int longitude = Signed16();
            if (latitude < -kLatitudeLimit || latitude > kLatitudeLimit || longitude < -kLongitudeLimit ||
                longitude > kLongitudeLimit)
                Fail("node out of range");
            shape.points.push_back({longitude / kUnitsPerDegree, latitude / kUnitsPerDegree});
            const int relatives = Byte() << 8 | Byte();
            if (static_cast<size_t>(relatives) * 2 > m_Size - m_Offset)
                Fail("relative nodes cut short");
            for (int relative = 0; relative < relatives; ++relative)
            {
                const int latitudeStep = static_cast<int8_t>(Byte());
                const int longitudeStep = static_cast<int8_t>(Byte());
                shape.points.push_back(
                    {(longitude + longitudeStep) / kUnitsPerDegree, (latitude + latitudeStep) / kUnitsPerDegree});
            }
        }
        return shape;
    }

    uint8_t Byte()
    {
        if (m_Offset >= m_Size)
            Fail("cut short");
        return m_Data[m_Offset++];
    }

    uint32_t Word()
    {
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value = value << 8 | Byte();
        return value;
    }

    int Signed16()
    {
        const uint16_t high = Byte();
        return static_cast<int16_t>(static_cast<uint16_t>(high << 8 | Byte()));
    }

    [[noreturn]] void Fail(const std::string& what) const
    {
        throw std::runtime_error(m_Source + ": " + what + " at byte " + std::to_string(m_Offset));
    }

    const uint8_t* m_Data;
    size_t m_Size;
    size_t m_Offset = 0;
    const std::string& m_Source;
};
}

std::vector<Pn2Feature> Pn2File::Parse(const uint8_t* data, size_t size, const std::string& source)
{
    return Pn2Reader(data, size, source).Features();
}

std::vector<Pn2Feature> Pn2File::Load(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open())
        throw std::runtime_error(path.string() + ": cannot be opened");
    std::vector<uint8_t> bytes;
    try
    {
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    catch (const std::ios_base::failure& error)
    {
        throw std::runtime_error(path.string() + ": cannot be read (" + error.what() + ")");
    }
    if (in.bad())
        throw std::runtime_error(path.string() + ": cannot be read");
    return Parse(bytes.data(), bytes.size(), path.string());
}
}
