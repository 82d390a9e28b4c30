#include "HighlightPacks.h"

#include "OrbellinePackWriter.h"

#include <EarthPackage.h>
#include <Pn2File.h>
#include <SceneFileBuilder.h>
#include <ShapeMesh.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <vector>

namespace HighlightPacks
{
namespace
{
constexpr float kRadius = 18600.0f;

// A square of side size on the globe's surface at the point (x, y) of the
// plane z = radius, facing outward (+Z).
ShapeMesh SurfaceSquare(float x, float y, float size)
{
    ShapeMesh mesh;
    const float h = size / 2.0f;
    const ShapeMesh::Vec up = {0.0f, 0.0f, 1.0f};
    const uint32_t a = mesh.AddVertex({x - h, y - h, kRadius}, up, 0.0f, 1.0f);
    const uint32_t b = mesh.AddVertex({x + h, y - h, kRadius}, up, 1.0f, 1.0f);
    const uint32_t c = mesh.AddVertex({x + h, y + h, kRadius}, up, 1.0f, 0.0f);
    const uint32_t d = mesh.AddVertex({x - h, y + h, kRadius}, up, 0.0f, 0.0f);
    mesh.AddQuad(a, b, c, d, up);
    return mesh;
}

bool HighlightPacksWriteHelpers(const std::string& path)
{
    SceneFileBuilder builder;
    SurfaceSquare(0.0f, 0.0f, 1000.0f).AddTo(builder, "Lake12", "ObjectFill");
    SurfaceSquare(3000.0f, 0.0f, 800.0f).AddTo(builder, "Island3", "ObjectFill");
    return builder.Write(path);
}

// A point file: version 2, the point count, checksum 0 and the points.
bool WritePoints(const std::string& path, const std::vector<std::array<float, 3>>& points)
{
    std::vector<uint8_t> bytes;
    SceneFileBuilder::AppendU32(bytes, 2);
    SceneFileBuilder::AppendU32(bytes, static_cast<uint32_t>(points.size()));
    SceneFileBuilder::AppendU32(bytes, 0);
    for (const auto& point : points)
        SceneFileBuilder::AppendFloats(bytes, {point[0], point[1], point[2]});
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

// A ring of points around the type's place in the plane z = radius.
std::vector<std::array<float, 3>> HighlightPacksRing(uint32_t type)
{
    constexpr uint32_t kPoints = 16;
    std::vector<std::array<float, 3>> points;
    for (uint32_t i = 0; i < kPoints; ++i)
    {
        const float angle = 6.2831853f * static_cast<float>(i) / kPoints;
        points.push_back({1000.0f * type + 500.0f * std::cos(angle), 500.0f * std::sin(angle), kRadius});
    }
    return points;
}

using Line = std::vector<EarthData::GeoPoint>;

// Closer points than this along a line are dropped: the highlight needs no
// more than the globe shows.
constexpr double kStepDegrees = 0.15;

// The lines' segments as point pairs on the globe's surface, their points
// thinned to about kStepDegrees apart (each line keeps its ends).
std::vector<std::array<float, 3>> Segments(const std::vector<Line>& lines)
{
    std::vector<std::array<float, 3>> points;
    for (const Line& line : lines)
    {
        if (line.size() < 2)
            continue;
        const auto surface = [](const EarthData::GeoPoint& point) {
            return OrbellinePack::Surface(static_cast<float>(point.latitude), static_cast<float>(point.longitude));
        };
        size_t kept = 0;
        for (size_t i = 1; i < line.size(); ++i)
        {
            if (i + 1 < line.size() && EarthData::DegreesApart(line[kept], line[i]) < kStepDegrees)
                continue;
            points.push_back(surface(line[kept]));
            points.push_back(surface(line[i]));
            kept = i;
        }
    }
    return points;
}

// Every shape of a layer as a line (a ring's outline as drawn).
std::vector<Line> LinesOf(const std::vector<EarthData::Pn2Feature>& features)
{
    std::vector<Line> lines;
    for (const EarthData::Pn2Feature& feature : features)
        for (const EarthData::Pn2Shape& shape : feature.shapes)
        {
            lines.push_back(shape.points);
            if (shape.kind != EarthData::Pn2Kind::LineString && !shape.points.empty())
                lines.back().push_back(shape.points.front());
        }
    return lines;
}

std::vector<Line> LayerLines(const std::string& layer)
{
    return LinesOf(EarthData::Pn2File::Load(EarthData::EarthPackage().Vectors(layer)));
}

// The coasts of the land polygons that pass the test by their extent in
// degrees (east to west, south to north).
std::vector<Line> CoastsOf(const std::function<bool(double, double)>& kept)
{
    std::vector<EarthData::Pn2Feature> islands;
    for (EarthData::Pn2Feature& feature :
         EarthData::Pn2File::Load(EarthData::EarthPackage().Vectors("ne_50m_land")))
    {
        double west = 180.0, east = -180.0, south = 90.0, north = -90.0;
        for (const EarthData::Pn2Shape& shape : feature.shapes)
            for (const EarthData::GeoPoint& point : shape.points)
            {
                west = std::min(west, point.longitude);
                east = std::max(east, point.longitude);
                south = std::min(south, point.latitude);
                north = std::max(north, point.latitude);
            }
        if (kept(east - west, north - south))
            islands.push_back(std::move(feature));
    }
    return LinesOf(islands);
}

// The globe's named parallels: the equator, the tropics and the polar circles.
std::vector<Line> Parallels()
{
    std::vector<Line> lines;
    for (const double latitude : {0.0, 23.438, -23.438, 66.562, -66.562})
    {
        Line line;
        for (int longitude = -180; longitude <= 180; ++longitude)
            line.push_back({static_cast<double>(longitude), latitude});
        lines.push_back(line);
    }
    return lines;
}
}

bool Write(const std::string& folder)
{
    // The highlightable types that the kit's objects database names, with
    // the Earth's lines that outline them; the stars keep a ring.
    // An island is land narrower than 40 degrees or shorter than 25 (no
    // continent: Greenland, Borneo and the smaller ones); an archipelago's
    // islands are under three degrees either way.
    const std::vector<Line> islands = CoastsOf([](double wide, double tall) { return wide < 40.0 || tall < 25.0; });
    const std::vector<Line> smallIslands = CoastsOf([](double wide, double tall) { return wide < 3.0 && tall < 3.0; });
    const struct
    {
        const char* name;
        std::vector<std::array<float, 3>> points;
    } kTypes[] = {{"COUNTRY", Segments(LayerLines("ne_50m_admin_0_boundary_lines_land"))},
                  {"STATE", Segments(LayerLines("ne_50m_admin_1_states_provinces_lines"))},
                  {"ISLAND", Segments(islands)},
                  {"ARCHIPELAGO", Segments(smallIslands)},
                  {"STAR", HighlightPacksRing(6)},
                  {"LINE", Segments(Parallels())},
                  {"RIVER", Segments(LayerLines("ne_50m_rivers_lake_centerlines"))}};
    if (!HighlightPacksWriteHelpers(folder + "/PickHelpersTest.SSS"))
        return false;
    for (const auto& type : kTypes)
        if (!WritePoints(folder + "/" + type.name + ".hlt", type.points))
            return false;
    return true;
}
}
