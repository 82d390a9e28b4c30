#pragma once

#include "GeoPoint.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace EarthData
{
// What a shape of a vector file draws.
enum class Pn2Kind : uint8_t
{
    LineString = 0,
    LinearRing = 1,
    OuterBoundary = 2,
    InnerBoundary = 3,
};

struct Pn2Shape
{
    Pn2Kind kind;
    std::vector<GeoPoint> points;
};

// One feature of the layer (a country, a lake with its islands, a river):
// its shapes in the file's order, each polygon's outer boundary before its
// inner ones.
struct Pn2Feature
{
    uint32_t id;
    // The map colour index the file gives the feature, -1 when it gives none.
    int colour;
    std::vector<Pn2Shape> shapes;
};

// The map package's packed vector files (.pn2): a version byte (2), the
// number of shapes and whether features carry a colour index, then the
// features, each a flag, an id, its colour and either its shapes (flag 4:
// a count and that many shapes) or one shape's absolute nodes, each in half
// arc minutes and followed by nodes relative to it. All numbers big-endian.
class Pn2File
{
public:
    // The features of a file in memory. Throws std::runtime_error naming
    // source and the byte where the data is cut short, out of range or not
    // of this format; never reads past size.
    static std::vector<Pn2Feature> Parse(const uint8_t* data, size_t size, const std::string& source);
    // The features of the file at path, the same way; a file that cannot be
    // read throws too.
    static std::vector<Pn2Feature> Load(const std::filesystem::path& path);
};
}
