#include "GridPacks.h"

#include "GridLandCells.h"

#include <ImageFiles.h>
#include <SceneFileBuilder.h>
#include <ShapeMesh.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace GridPacks
{
namespace
{
using Vec = ShapeMesh::Vec;

constexpr float kGridPacksDegree = 3.14159265f / 180.0f;

struct LatLong
{
    float latitude;
    float longitude;
};

// The globe point: north +Z, longitude 0 towards -Y, 90 towards +X.
Vec GlobePoint(float latitude, float longitude, float radius)
{
    const float phi = latitude * kGridPacksDegree;
    const float lambda = longitude * kGridPacksDegree;
    return {radius * std::cos(phi) * std::sin(lambda), -radius * std::cos(phi) * std::cos(lambda),
            radius * std::sin(phi)};
}

// A polyline as a mesh: its points as vertices in order, bound by thin
// triangles of consecutive points, which the grid never draws.
void AddPolyline(SceneFileBuilder& builder, const std::string& name, const std::vector<LatLong>& points)
{
    ShapeMesh mesh;
    for (const LatLong& point : points)
    {
        const Vec position = GlobePoint(point.latitude, point.longitude, kOceanRadius);
        mesh.AddVertex(position, {position[0] / kOceanRadius, position[1] / kOceanRadius, position[2] / kOceanRadius},
                       0.0f, 0.0f);
    }
    for (uint32_t i = 0; i + 2 < points.size(); ++i)
        mesh.AddTriangle(i, i + 1, i + 2, {0.0f, 0.0f, 1.0f});
    mesh.AddTo(builder, name, "GridLine");
}

std::vector<LatLong> Meridian(float longitude)
{
    std::vector<LatLong> points;
    for (int latitude = 90; latitude >= -90; latitude -= 2)
        points.push_back({static_cast<float>(latitude), longitude});
    return points;
}

std::vector<LatLong> Parallel(float latitude)
{
    std::vector<LatLong> points;
    for (int longitude = 0; longitude < 360; longitude += 3)
        points.push_back({latitude, static_cast<float>(longitude)});
    return points;
}

// From the north pole to the south pole along 180, bending east in the
// north and west in the south as the date line bends around islands.
std::vector<LatLong> DateLine()
{
    std::vector<LatLong> points;
    for (int latitude = 90; latitude >= -90; latitude -= 2)
    {
        float longitude = 180.0f;
        if (latitude <= 66 && latitude >= 52)
            longitude = 190.0f;
        else if (latitude <= -10 && latitude >= -44)
            longitude = 172.5f;
        points.push_back({static_cast<float>(latitude), longitude});
    }
    return points;
}

// A band a third of a degree wide along the line's points, facing out: the
// pick helper of the line.
void AddHelper(SceneFileBuilder& builder, const std::string& name, const std::vector<LatLong>& points, bool alongLatitude)
{
    ShapeMesh mesh;
    const float half = 1.0f / 6.0f;
    for (const LatLong& point : points)
    {
        const LatLong left = alongLatitude ? LatLong{point.latitude + half, point.longitude}
                                           : LatLong{point.latitude, point.longitude - half};
        const LatLong right = alongLatitude ? LatLong{point.latitude - half, point.longitude}
                                            : LatLong{point.latitude, point.longitude + half};
        const Vec a = GlobePoint(left.latitude, left.longitude, kOceanRadius);
        const Vec b = GlobePoint(right.latitude, right.longitude, kOceanRadius);
        mesh.AddVertex(a, {a[0] / kOceanRadius, a[1] / kOceanRadius, a[2] / kOceanRadius}, 0.0f, 0.0f);
        mesh.AddVertex(b, {b[0] / kOceanRadius, b[1] / kOceanRadius, b[2] / kOceanRadius}, 1.0f, 0.0f);
    }
    for (uint32_t i = 0; i + 1 < points.size(); ++i)
    {
        const Vec centre = GlobePoint(points[i].latitude, points[i].longitude, 1.0f);
        mesh.AddQuad(2 * i, 2 * i + 1, 2 * i + 3, 2 * i + 2, centre);
    }
    mesh.AddTo(builder, "HG_" + name, "GridLine");
}

bool WriteGrid(const std::string& path)
{
    SceneFileBuilder builder;
    AddPolyline(builder, "m_Prime", Meridian(0.0f));
    for (int i = 1; i < 24; ++i)
    {
        char name[16];
        std::snprintf(name, sizeof(name), "m_Lines_%02d", i);
        AddPolyline(builder, name, Meridian(static_cast<float>(i) * 15.0f));
    }
    AddPolyline(builder, "p_Equator", Parallel(0.0f));
    for (const int latitude : {-88, -75, -60, -45, -30, -15, 15, 30, 45, 60, 75, 88})
    {
        char name[24];
        std::snprintf(name, sizeof(name), "p_Lines_%c%02d", latitude < 0 ? 's' : 'n', std::abs(latitude));
        AddPolyline(builder, name, Parallel(static_cast<float>(latitude)));
    }
    AddPolyline(builder, "pc_Arctic", Parallel(66.562f));
    AddPolyline(builder, "pc_Antarctic", Parallel(-66.562f));
    AddPolyline(builder, "t_Cancer", Parallel(23.438f));
    AddPolyline(builder, "t_Capricorn", Parallel(-23.438f));
    AddPolyline(builder, "IDL", DateLine());

    AddHelper(builder, "Prime Meridian", Meridian(0.0f), false);
    AddHelper(builder, "Equator", Parallel(0.0f), true);
    AddHelper(builder, "IDL", DateLine(), false);
    AddHelper(builder, "Arctic Circle", Parallel(66.562f), true);
    AddHelper(builder, "Antarctic Circle", Parallel(-66.562f), true);
    AddHelper(builder, "Tropic of Cancer", Parallel(23.438f), true);
    AddHelper(builder, "Tropic of Capricorn", Parallel(-23.438f), true);
    builder.AddMaterial("GridLine", {});
    return builder.Write(path);
}

// A patch of the globe between two latitudes and two longitudes at radius,
// its vertices every step degrees, facing out.
void AddPatch(SceneFileBuilder& builder, const std::string& name, float south, float north, float west, float east,
              float step, float radius)
{
    ShapeMesh mesh;
    const int rows = static_cast<int>(std::lround((north - south) / step));
    const int columns = static_cast<int>(std::lround((east - west) / step));
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= columns; ++c)
        {
            const Vec position =
                GlobePoint(south + static_cast<float>(r) * step, west + static_cast<float>(c) * step, radius);
            mesh.AddVertex(position, {position[0] / radius, position[1] / radius, position[2] / radius},
                           static_cast<float>(c) / static_cast<float>(columns),
                           static_cast<float>(r) / static_cast<float>(rows));
        }
    const auto at = [columns](int r, int c) { return static_cast<uint32_t>(r * (columns + 1) + c); };
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
        {
            const Vec outward =
                GlobePoint(south + (static_cast<float>(r) + 0.5f) * step, west + (static_cast<float>(c) + 0.5f) * step, 1.0f);
            mesh.AddQuad(at(r, c), at(r, c + 1), at(r + 1, c + 1), at(r + 1, c), outward);
        }
    mesh.AddTo(builder, name, name == "Ocean01" ? "GridOcean" : "GridLand");
}

bool WriteContinents(const std::string& path, const GridLandCells& land)
{
    SceneFileBuilder builder;
    // Its meridian edges off the whole degrees, so that no sample's ray runs along one.
    AddPatch(builder, "Ocean01", -90.0f, 90.0f, 0.5f, 360.5f, 6.0f, kOceanRadius);
    land.AddMeshes(builder, "GridLand");
    builder.AddMaterial("GridOcean", {});
    builder.AddMaterial("GridLand", {});
    return builder.Write(path);
}

bool WriteHeightMap(const std::string& path, const GridLandCells& land)
{
    const uint64_t width = 360;
    const uint64_t height = 180;
    const float cell = 1.0f;
    std::vector<uint8_t> bytes(24, 0);
    std::memcpy(bytes.data(), &width, 8);
    std::memcpy(bytes.data() + 8, &height, 8);
    std::memcpy(bytes.data() + 16, &cell, 4);
    for (uint64_t row = 0; row < height; ++row)
        for (uint64_t column = 0; column < width; ++column)
        {
            const float landHeight = land.HeightAt(static_cast<int>(row), static_cast<int>(column));
            SceneFileBuilder::AppendFloats(bytes, {landHeight > 0.0f ? landHeight : kOceanRadius});
        }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

// Eight texels: four opaque white, four clear.
bool WriteDash(const std::string& path)
{
    RgbaImage image = BlankImage(8, 1, 0);
    for (int x = 0; x < 4; ++x)
        PutPixel(image, x, 0, 1.0f, 1.0f, 1.0f, 1.0f);
    return WritePng(path, image);
}
}

bool Write(const std::string& folder)
{
    const GridLandCells land(EarthData::LandMask::Earth(), kLandRadius);
    return WriteGrid(folder + "/grid.SSS") && WriteContinents(folder + "/GridContinents.SSS", land) &&
           WriteHeightMap(folder + "/GridHeightMap.bin", land) && WriteDash(folder + "/Textures/Dash.png");
}
}
