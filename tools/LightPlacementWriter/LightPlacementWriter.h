#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The bytes of a lamp placement file: a size-prefixed list of records, each a
// name and a texture (size-prefixed strings) and size-prefixed lists of
// positions and directions (three little-endian floats each). Size prefixes
// take one byte below 0x80, two bytes below 0x4000 and four bytes above.
namespace LightPlacementWriter
{
using Point = std::array<float, 3>;

struct Record
{
    std::string name;
    std::string texture;
    std::vector<Point> positions;
    std::vector<Point> directions;
};

// A size prefix; the two- and four-byte forms can be asked for a small value too.
void AppendSize(std::vector<uint8_t>& out, uint32_t size, int bytes = 0);

std::vector<uint8_t> Write(const std::vector<Record>& records);
}
