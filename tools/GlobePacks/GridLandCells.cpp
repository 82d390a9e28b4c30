#include "GridLandCells.h"

#include <SceneFileBuilder.h>
#include <ShapeMesh.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

namespace
{
using Vec = ShapeMesh::Vec;

constexpr int kWidth = 360;
constexpr int kHeight = 180;
constexpr double kGridLandCellsDegree = 3.14159265358979 / 180.0;
// The arc a quad spans along its row, in degrees, and its most samples: the
// longer a quad near the poles, the more its straight edges stray from the
// parallels towards the samples.
constexpr double kQuadArc = 3.0;
constexpr int kQuadSamples = 4;
// The polar cap's corners: an odd count, so no diagonal runs through the pole.
constexpr int kCapCorners = 35;

// The unit direction of a latitude and longitude: north +Z, longitude 0
// towards -Y, 90 towards +X.
Vec Direction(double latitude, double longitude)
{
    const double phi = latitude * kGridLandCellsDegree;
    const double lambda = longitude * kGridLandCellsDegree;
    return {static_cast<float>(std::cos(phi) * std::sin(lambda)), static_cast<float>(-std::cos(phi) * std::cos(lambda)),
            static_cast<float>(std::sin(phi))};
}

// The dot product, summed in double.
double PreciseDot(const Vec& a, const Vec& b)
{
    return static_cast<double>(a[0]) * b[0] + static_cast<double>(a[1]) * b[1] + static_cast<double>(a[2]) * b[2];
}

Vec Scaled(const Vec& v, double factor)
{
    return {static_cast<float>(v[0] * factor), static_cast<float>(v[1] * factor), static_cast<float>(v[2] * factor)};
}

// The grid's continent of land in a globe continent group.
std::string ContinentOf(const char* group, double latitude, double longitude)
{
    const double east = longitude > 180.0 ? longitude - 360.0 : longitude;
    const std::string name = group;
    if (name == "Africa")
        return "Continent_Africa";
    if (name == "Australia")
        return east >= 112.0 && east <= 155.0 && latitude >= -45.0 && latitude <= -10.0 ? "Continent_Australia01"
                                                                                          : "Continent_Oceania";
    if (name == "North_America")
        return "Continent_North America";
    if (name == "Ocean_Poles")
        return latitude < 0.0 ? "Continent_Antarctica" : "Continent_Arctic";
    if (name == "S_Am_Euro_Islands")
        return east < -30.0 ? "Continent_South America" : east > 100.0 ? "Continent_Asia" : "Continent_Europa";
    const bool europe = (east < 26.0 && latitude > 34.0) || (east < 60.0 && latitude > 46.0);
    return name == "Crimea" || europe ? "Continent_Europa" : "Continent_Asia";
}

// The centre direction of a quad of columns samples from firstColumn on a row.
Vec QuadCentre(int row, int firstColumn, int columns)
{
    if (row == 0)
        return {0.0f, 0.0f, -1.0f};
    return Direction(row - 90.0, firstColumn - 0.5 + columns / 2.0);
}
}

GridLandCells::GridLandCells(const EarthData::LandMask& mask, float landRadius)
    : m_QuadOfSample(kWidth * kHeight, -1)
    // Samples lie up to about a degree from their quad's centre, where the
    // plane stands 1.000152 times as far: half of that below the radius.
    , m_PlaneDistance(landRadius - 1.4f)
{
    for (int row = 0; row < kHeight; ++row)
        AddRow(mask, row);
}

void GridLandCells::AddRow(const EarthData::LandMask& mask, int row)
{
    const double latitude = row - 90.0;
    // Every sample of the south pole's row is the pole itself.
    if (row == 0)
    {
        if (const char* group = mask.GroupAt(0.0, latitude))
        {
            m_Quads.push_back({ContinentOf(group, latitude, 0.0), row, 0, kWidth});
            std::fill(m_QuadOfSample.begin(), m_QuadOfSample.begin() + kWidth, static_cast<int>(m_Quads.size() - 1));
        }
        return;
    }
    const int longest =
        std::clamp(static_cast<int>(kQuadArc / std::cos(latitude * kGridLandCellsDegree)), 1, kQuadSamples);
    for (int column = 0; column < kWidth;)
    {
        const char* group = mask.GroupAt(column, latitude);
        if (!group)
        {
            ++column;
            continue;
        }
        const std::string continent = ContinentOf(group, latitude, column);
        int end = column + 1;
        while (end < kWidth && end - column < longest)
        {
            const char* next = mask.GroupAt(end, latitude);
            if (!next || ContinentOf(next, latitude, end) != continent)
                break;
            ++end;
        }
        m_Quads.push_back({continent, row, column, end - column});
        std::fill(m_QuadOfSample.begin() + row * kWidth + column, m_QuadOfSample.begin() + row * kWidth + end,
                  static_cast<int>(m_Quads.size() - 1));
        column = end;
    }
}

void GridLandCells::AddMeshes(SceneFileBuilder& builder, const std::string& material) const
{
    std::map<std::string, ShapeMesh> meshes;
    for (const Quad& quad : m_Quads)
    {
        ShapeMesh& mesh = meshes[quad.continent];
        const Vec centre = QuadCentre(quad.row, quad.firstColumn, quad.columns);
        // A corner where the ray of its direction meets the quad's plane.
        const auto corner = [&](double latitude, double longitude) {
            const Vec direction = Direction(latitude, longitude);
            return mesh.AddVertex(Scaled(direction, m_PlaneDistance / PreciseDot(direction, centre)), centre, 0.0f, 0.0f);
        };
        if (quad.row == 0)
        {
            std::vector<uint32_t> ring;
            for (int i = 0; i < kCapCorners; ++i)
                ring.push_back(corner(-89.5, 360.0 * i / kCapCorners));
            for (int i = 1; i + 1 < kCapCorners; ++i)
                mesh.AddTriangle(ring[0], ring[i + 1], ring[i], centre);
            continue;
        }
        const double south = quad.row - 90.5;
        const double north = quad.row - 89.5;
        const double west = quad.firstColumn - 0.5;
        const double east = west + quad.columns;
        const uint32_t southWest = corner(south, west);
        const uint32_t southEast = corner(south, east);
        const uint32_t northEast = corner(north, east);
        const uint32_t northWest = corner(north, west);
        if (quad.columns % 2 == 0)
        {
            // The diagonal crosses the middle row between two samples.
            mesh.AddQuad(southWest, southEast, northEast, northWest, centre);
            continue;
        }
        // An odd run's diagonal would cross its middle sample: fan from the
        // middle of the south edge instead.
        const uint32_t southMiddle = corner(south, (west + east) / 2.0);
        mesh.AddTriangle(southWest, southMiddle, northWest, centre);
        mesh.AddTriangle(southMiddle, northEast, northWest, centre);
        mesh.AddTriangle(southMiddle, southEast, northEast, centre);
    }
    for (auto& [name, mesh] : meshes)
        mesh.AddTo(builder, name, material);
}

float GridLandCells::HeightAt(int row, int column) const
{
    const int quadIndex = m_QuadOfSample[row * kWidth + column];
    if (quadIndex < 0)
        return 0.0f;
    const Quad& quad = m_Quads[quadIndex];
    const Vec centre = QuadCentre(quad.row, quad.firstColumn, quad.columns);
    return static_cast<float>(m_PlaneDistance / PreciseDot(Direction(row - 90.0, column), centre));
}
