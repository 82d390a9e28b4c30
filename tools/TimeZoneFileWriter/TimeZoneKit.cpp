#include "TimeZoneKit.h"

#include <SceneFileBuilder.h>
#include <ShapeMesh.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace TimeZoneKit
{
namespace
{
constexpr float kPi = 3.14159265358979f;

Vec Normalised(const Vec& v)
{
    const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    return {v[0] / length, v[1] / length, v[2] / length};
}

// The ring's points in order (the fallback reads them as the border), and
// the fan over them.
ShapeMesh ZoneMesh(const std::vector<Vec>& ring)
{
    ShapeMesh mesh;
    for (const Vec& point : ring)
        mesh.AddVertex(point, Normalised(point), 0.0f, 0.0f);
    const std::vector<uint32_t> fan = FanIndices(ring.size());
    for (size_t i = 0; i + 2 < fan.size(); i += 3)
        mesh.AddTriangle(fan[i], fan[i + 1], fan[i + 2], Normalised(ring[fan[i + 1]]));
    return mesh;
}

PickBody FanBody(const std::vector<Vec>& ring)
{
    return PickBody{ring, FanIndices(ring.size())};
}

void AppendFloat(std::vector<uint8_t>& bytes, float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    AppendU32(bytes, bits);
}

// The part of Hongkong's ring that Kolkata's does not draw already: from
// the shared run's north end over the other three edges to its south end.
std::vector<Vec> UnsharedRun(const std::vector<Vec>& ring, const std::vector<Vec>& drawn)
{
    const auto isDrawn = [&drawn](const Vec& point) {
        return std::find(drawn.begin(), drawn.end(), point) != drawn.end();
    };
    // Start right after the last shared point of the ring's order.
    size_t start = 0;
    for (size_t i = 0; i < ring.size(); ++i)
        if (isDrawn(ring[i]) && !isDrawn(ring[(i + 1) % ring.size()]))
            start = i;
    std::vector<Vec> run{ring[start]};
    for (size_t step = 1; step <= ring.size(); ++step)
    {
        const Vec& point = ring[(start + step) % ring.size()];
        run.push_back(point);
        if (isDrawn(point))
            break;
    }
    return run;
}
}

Vec Surface(float latitude, float longitude)
{
    const float lat = latitude * kPi / 180.0f;
    const float lon = longitude * kPi / 180.0f;
    return {std::sin(lon) * std::cos(lat) * kRadius, -std::cos(lon) * std::cos(lat) * kRadius,
            std::sin(lat) * kRadius};
}

std::vector<Vec> BoxRing(int south, int north, int west, int east)
{
    std::vector<Vec> ring;
    for (int lon = west; lon < east; ++lon)
        ring.push_back(Surface(float(south), float(lon)));
    for (int lat = south; lat < north; ++lat)
        ring.push_back(Surface(float(lat), float(east)));
    for (int lon = east; lon > west; --lon)
        ring.push_back(Surface(float(north), float(lon)));
    for (int lat = north; lat > south; --lat)
        ring.push_back(Surface(float(lat), float(west)));
    return ring;
}

bool WriteSceneFile(const std::string& path, const std::vector<Zone>& zones)
{
    SceneFileBuilder builder;
    for (const Zone& zone : zones)
        ZoneMesh(zone.ring).AddTo(builder, zone.entityName, "TimeZoneHelper");
    return builder.Write(path);
}

std::vector<Zone> Zones()
{
    // Kolkata's east edge (longitude 90) and Hongkong's west edge share
    // latitudes 15 to 30 (Kolkata comes first); Busingen lies inside Berlin.
    return {
        {"Japan", "Japan01", 1, BoxRing(30, 45, 128, 146)},
        {"Asia/Kolkata", "Asia/Kolkata03", 3, BoxRing(8, 30, 70, 90)},
        {"Hongkong", "Hongkong02", 2, BoxRing(15, 30, 90, 120)},
        {"Europe/Berlin", "Europe/Berlin04", 4, BoxRing(45, 55, 5, 20)},
        {"America/St_Johns", "America/St_Johns05", 5, BoxRing(46, 52, -60, -52)},
        {"Europe/Busingen", "Europe/Busingen06", 6, BoxRing(47, 50, 8, 11)},
    };
}

std::vector<Zone> SceneFileOnlyZones()
{
    std::vector<Zone> zones = {
        {"Asia/Kolkata_", "Asia/Kolkata_12", 0, BoxRing(-10, -5, 60, 66)},
        {"Europe-Berlin", "Europe-Berlin3a", 0, BoxRing(-10, -5, 70, 76)},
        {"", "NoDigits", 0, BoxRing(-10, -5, 80, 86)},
    };
    // One point again a fraction of a unit beyond the one before: the
    // fallback leaves it out.
    std::vector<Vec>& ring = zones[0].ring;
    Vec near = ring[1];
    near[0] += 0.25f;
    ring.insert(ring.begin() + 2, near);
    return zones;
}

std::vector<uint32_t> FanIndices(size_t ringSize)
{
    std::vector<uint32_t> indices;
    for (uint32_t i = 1; i + 1 < ringSize; ++i)
        indices.insert(indices.end(), {0u, i, i + 1});
    return indices;
}

void AppendU32(std::vector<uint8_t>& bytes, uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<uint8_t>(value >> shift));
}

void AppendPoints(std::vector<uint8_t>& bytes, const std::vector<Vec>& points)
{
    AppendU32(bytes, static_cast<uint32_t>(points.size() * 12));
    for (const Vec& point : points)
        for (float value : point)
            AppendFloat(bytes, value);
}

void AppendZoneRecord(std::vector<uint8_t>& bytes, const ZoneRecord& zone)
{
    AppendU32(bytes, zone.id);
    AppendU32(bytes, static_cast<uint32_t>(zone.offset));
    AppendU32(bytes, 0);
    AppendU32(bytes, static_cast<uint32_t>(zone.name.size()));
    bytes.insert(bytes.end(), zone.name.begin(), zone.name.end());
    bytes.insert(bytes.end(), (4 - zone.name.size() % 4) % 4, 0);
    AppendPoints(bytes, zone.outline);
    AppendU32(bytes, static_cast<uint32_t>(zone.picks.size()));
    for (const PickBody& pick : zone.picks)
    {
        // Identity orientation (w, x, y, z), position 0, scale 1.
        for (float value : {1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f})
            AppendFloat(bytes, value);
        Vec low = pick.vertices.empty() ? Vec{} : pick.vertices.front();
        Vec high = low;
        for (const Vec& vertex : pick.vertices)
            for (int axis = 0; axis < 3; ++axis)
            {
                low[axis] = std::min(low[axis], vertex[axis]);
                high[axis] = std::max(high[axis], vertex[axis]);
            }
        for (const Vec& corner : {low, high, Vec{}})
            for (float value : corner)
                AppendFloat(bytes, value);
        AppendU32(bytes, static_cast<uint32_t>(pick.vertices.size()));
        for (const Vec& vertex : pick.vertices)
            for (float value : vertex)
                AppendFloat(bytes, value);
        AppendU32(bytes, static_cast<uint32_t>(pick.indices.size()));
        for (uint32_t index : pick.indices)
            AppendU32(bytes, index);
    }
}

std::vector<uint8_t> FileBytes(const std::vector<Vec>& border, const std::vector<ZoneRecord>& zones)
{
    std::vector<uint8_t> bytes;
    AppendPoints(bytes, border);
    AppendU32(bytes, static_cast<uint32_t>(zones.size()));
    for (const ZoneRecord& zone : zones)
        AppendZoneRecord(bytes, zone);
    return bytes;
}

std::vector<uint8_t> KitFileBytes()
{
    std::vector<Vec> border;
    std::vector<Vec> drawn;
    std::vector<ZoneRecord> records;
    for (const Zone& zone : Zones())
    {
        std::vector<Vec> closed = zone.ring;
        closed.push_back(zone.ring.front());
        std::vector<Vec> run = zone.name == "Hongkong" ? UnsharedRun(zone.ring, drawn) : closed;
        if (!border.empty())
            border.push_back(Vec{});
        border.insert(border.end(), run.begin(), run.end());
        drawn.insert(drawn.end(), zone.ring.begin(), zone.ring.end());
        records.push_back(ZoneRecord{zone.id, 0, zone.name, closed, {FanBody(zone.ring)}});
    }
    return FileBytes(border, records);
}
}
