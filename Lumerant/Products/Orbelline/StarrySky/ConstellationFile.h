#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Orbelline3D
{
// One constellation of "constellations.bin": its name, its two figure sets
// (strips of star indices into "stars.bin") and its boundary corners
// (right ascension, declination in degrees, a ring closed implicitly).
struct ConstellationRecord
{
    std::string name;
    std::vector<std::vector<uint32_t>> linesA;
    std::vector<std::vector<uint32_t>> linesB;
    std::vector<std::pair<float, float>> boundary;
};

// Reads the little-endian file: a count, then per constellation the name
// (length and bytes), set A and set B (strip count, then per strip an index
// count and the indices) and the boundary (point count, then float pairs).
// Every count is checked against the bytes left before anything is reserved
// and every index against starCount; a file that breaks either throws
// std::runtime_error saying where, and gives nothing.
std::vector<ConstellationRecord> ReadConstellationFile(const uint8_t* data, size_t size, size_t starCount);
}
