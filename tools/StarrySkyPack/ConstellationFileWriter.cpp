#include "ConstellationFileWriter.h"

#include <cmath>
#include <cstring>
#include <fstream>

namespace ConstellationFileWriter
{
namespace
{
void Put(std::vector<uint8_t>& bytes, const void* value, size_t size)
{
    const auto* begin = static_cast<const uint8_t*>(value);
    bytes.insert(bytes.end(), begin, begin + size);
}

void PutU32(std::vector<uint8_t>& bytes, size_t value)
{
    const uint32_t word = static_cast<uint32_t>(value);
    Put(bytes, &word, 4);
}

void PutStrips(std::vector<uint8_t>& bytes, const std::vector<std::vector<uint32_t>>& strips)
{
    PutU32(bytes, strips.size());
    for (const std::vector<uint32_t>& strip : strips)
    {
        PutU32(bytes, strip.size());
        Put(bytes, strip.data(), strip.size() * 4);
    }
}
}

std::vector<uint8_t> Bytes(const std::vector<FigureConstellation>& constellations)
{
    std::vector<uint8_t> bytes;
    PutU32(bytes, constellations.size());
    for (const FigureConstellation& constellation : constellations)
    {
        PutU32(bytes, constellation.name.size());
        Put(bytes, constellation.name.data(), constellation.name.size());
        PutStrips(bytes, constellation.linesA);
        PutStrips(bytes, constellation.linesB);
        PutU32(bytes, constellation.boundary.size());
        for (const std::pair<float, float>& corner : constellation.boundary)
        {
            Put(bytes, &corner.first, 4);
            Put(bytes, &corner.second, 4);
        }
    }
    return bytes;
}

bool Write(const std::string& path, const std::vector<FigureConstellation>& constellations)
{
    const std::vector<uint8_t> bytes = Bytes(constellations);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

std::vector<FigureConstellation> SpreadConstellations(size_t count, size_t corners, size_t starCount)
{
    std::vector<FigureConstellation> constellations(count);
    for (size_t c = 0; c < count; ++c)
    {
        FigureConstellation& constellation = constellations[c];
        constellation.name = "Spread " + std::to_string(c);
        // Three strips of five stars, walking the catalogue.
        for (size_t s = 0; s < 3; ++s)
        {
            std::vector<uint32_t> strip;
            for (size_t i = 0; i < 5; ++i)
                strip.push_back(static_cast<uint32_t>((c * 97 + s * 13 + i * 7) % starCount));
            constellation.linesA.push_back(strip);
            if (s < 2)
                constellation.linesB.push_back(strip);
        }
        // A round boundary of corners points around a centre spread over the sky.
        const double ra = std::fmod(static_cast<double>(c) * 137.50776, 360.0);
        const double dec = 80.0 - 160.0 * static_cast<double>(c) / static_cast<double>(count > 1 ? count - 1 : 1);
        for (size_t k = 0; k < corners; ++k)
        {
            const double angle = 2.0 * 3.14159265358979 * static_cast<double>(k) / static_cast<double>(corners);
            constellation.boundary.emplace_back(static_cast<float>(ra + 6.0 * std::cos(angle)),
                                                static_cast<float>(dec + 6.0 * std::sin(angle)));
        }
    }
    return constellations;
}
}
