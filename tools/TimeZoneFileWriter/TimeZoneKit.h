#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The globe kit's time zones, written both as the precomputed "timezones.bin"
// and as the entities of the fallback scene file "timezones.SSS": each a
// latitude-longitude box on the globe with one point a degree along its
// edges. Two zones share a border run, a small zone lies inside a large
// one, and one identifier is no zone ICU knows.
namespace TimeZoneKit
{
using Vec = std::array<float, 3>;

constexpr float kRadius = 18600.0f;

// The globe's point at a latitude and longitude in degrees: longitude 0 on
// -y, 90 east on +x, the north pole on +z.
Vec Surface(float latitude, float longitude);

// A latitude-longitude box's border, one point a degree: the south edge
// eastward, the east edge northward, the north edge westward, the west edge
// southward (the first point not repeated).
std::vector<Vec> BoxRing(int south, int north, int west, int east);

struct Zone
{
    // The identifier ICU knows (or not).
    std::string name;
    // The scene file's entity: the name and a number, or a name the fallback must mend or skip.
    std::string entityName;
    uint32_t id = 0;
    // The border, once around (not repeated at the end).
    std::vector<Vec> ring;
};

// The zones of both files.
std::vector<Zone> Zones();
// Entities only the scene file has: names the fallback reads in its own way.
std::vector<Zone> SceneFileOnlyZones();

// A pick mesh over a ring: a fan of triangles from its first point.
std::vector<uint32_t> FanIndices(size_t ringSize);

// The zones as the fallback scene file's entities, each the zone's ring in
// order with a fan of pick triangles over it facing away from the centre.
bool WriteSceneFile(const std::string& path, const std::vector<Zone>& zones);

// The whole precomputed file's fields.
struct PickBody
{
    std::vector<Vec> vertices;
    std::vector<uint32_t> indices;
};

struct ZoneRecord
{
    uint32_t id = 0;
    int32_t offset = 0;
    std::string name;
    // Border points with (0, 0, 0) between polylines.
    std::vector<Vec> outline;
    std::vector<PickBody> picks;
};

void AppendU32(std::vector<uint8_t>& bytes, uint32_t value);
void AppendPoints(std::vector<uint8_t>& bytes, const std::vector<Vec>& points);
void AppendZoneRecord(std::vector<uint8_t>& bytes, const ZoneRecord& zone);
std::vector<uint8_t> FileBytes(const std::vector<Vec>& border, const std::vector<ZoneRecord>& zones);

// The kit's file: every zone's ring as its outline and pick mesh; the
// border draws the shared run once.
std::vector<uint8_t> KitFileBytes();
}
