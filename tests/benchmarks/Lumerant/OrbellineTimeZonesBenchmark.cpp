// The time-zone layer: 400 zones with 30,000 border points loaded from the
// precomputed file against the scene-file fallback with its border
// building, and picking the zone along a direction among them.
#include "Orbelline/TimeZones/TimeZonesSystem.h"

#include <GLRenderRoot.h>
#include <ScopedEnvironment.h>
#include <TestPaths.h>
#include <TimeZoneKit.h>
#include <TuningControl.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kRows = 20;
constexpr int kColumns = 20;
constexpr int kRingPoints = 75;

float CellLatitude(int row)
{
    return -76.0f + 8.0f * static_cast<float>(row);
}

float CellLongitude(int column)
{
    return -171.0f + 18.0f * static_cast<float>(column);
}

// A zone of 75 points on a circle of 3 degrees in each cell of a 20 x 20 grid.
std::vector<TimeZoneKit::Zone> GridZones()
{
    std::vector<TimeZoneKit::Zone> zones;
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column)
        {
            TimeZoneKit::Zone zone;
            zone.id = static_cast<uint32_t>(zones.size() + 1);
            // Names without digits: the scene file's entity names end in the only ones.
            zone.name = std::string("Zone") + static_cast<char>('a' + zones.size() / 26) +
                        static_cast<char>('a' + zones.size() % 26);
            zone.entityName = zone.name + "01";
            for (int i = 0; i < kRingPoints; ++i)
            {
                const float angle = 6.2831853f * static_cast<float>(i) / kRingPoints;
                zone.ring.push_back(TimeZoneKit::Surface(CellLatitude(row) + 3.0f * std::sin(angle),
                                                         CellLongitude(column) + 3.0f * std::cos(angle)));
            }
            zones.push_back(zone);
        }
    return zones;
}

std::vector<uint8_t> GridFileBytes(const std::vector<TimeZoneKit::Zone>& zones)
{
    std::vector<TimeZoneKit::Vec> border;
    std::vector<TimeZoneKit::ZoneRecord> records;
    for (const TimeZoneKit::Zone& zone : zones)
    {
        std::vector<TimeZoneKit::Vec> closed = zone.ring;
        closed.push_back(zone.ring.front());
        border.push_back(TimeZoneKit::Vec{});
        border.insert(border.end(), closed.begin(), closed.end());
        records.push_back({zone.id, 0, zone.name, closed, {{zone.ring, TimeZoneKit::FanIndices(zone.ring.size())}}});
    }
    return TimeZoneKit::FileBytes(border, records);
}

// A GL root with the kit's materials and the grid's two files.
struct TimeZoneFiles
{
    TimeZoneFiles()
    {
        environment.Set("TZ", "UTC");
        const std::string kit = TestPaths::BinDir() + "/Resources/OrbellineLite";
        render.AddFolder(kit + "/Materials");
        const std::vector<TimeZoneKit::Zone> zones = GridZones();
        const std::vector<uint8_t> bytes = GridFileBytes(zones);
        std::ofstream(folder + "/grid.bin", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        TimeZoneKit::WriteSceneFile(folder + "/grid.SSS", zones);
        render.AddFolder(folder, "TimeZoneBenchmark");
    }

    ScopedEnvironment environment;
    std::string folder = TestPaths::MakeTempDir("TimeZoneBenchmark");
    GLRenderRoot render;
    TuningControl tuning;
};

void BM_TimeZonesFromPrecomputedFile(benchmark::State& state)
{
    TimeZoneFiles files;
    for (auto _ : state)
    {
        Orbelline3D::CTimeZonesSystem layer(&files.tuning, files.render.GetSceneManager());
        if (!layer.LoadBinary(files.folder + "/grid.bin"))
            state.SkipWithError("the grid file was refused");
        benchmark::DoNotOptimize(layer.GetZones().size());
    }
}
BENCHMARK(BM_TimeZonesFromPrecomputedFile)->Unit(benchmark::kMillisecond);

void BM_TimeZonesFromSceneFile(benchmark::State& state)
{
    TimeZoneFiles files;
    for (auto _ : state)
    {
        Orbelline3D::CTimeZonesSystem layer(&files.tuning, files.render.GetSceneManager());
        layer.LoadSSS(files.folder + "/grid.SSS");
        layer.BuildGeometry();
        if (layer.GetZones().size() != kRows * kColumns)
            state.SkipWithError("the grid scene file gave other zones");
    }
}
BENCHMARK(BM_TimeZonesFromSceneFile)->Unit(benchmark::kMillisecond);

void BM_SelectZoneAmongFourHundred(benchmark::State& state)
{
    TimeZoneFiles files;
    Orbelline3D::CTimeZonesSystem layer(&files.tuning, files.render.GetSceneManager());
    layer.LoadBinary(files.folder + "/grid.bin");
    const TimeZoneKit::Vec a = TimeZoneKit::Surface(CellLatitude(13), CellLongitude(7));
    const TimeZoneKit::Vec b = TimeZoneKit::Surface(CellLatitude(4), CellLongitude(15));
    bool flip = false;
    for (auto _ : state)
    {
        const TimeZoneKit::Vec& at = flip ? a : b;
        flip = !flip;
        layer.SelectZoneAt(Ogre::Vector3(at[0], at[1], at[2]), false);
        if (!layer.GetSelectedZone())
            state.SkipWithError("no zone met");
    }
}
BENCHMARK(BM_SelectZoneAmongFourHundred)->Unit(benchmark::kMicrosecond);
}
