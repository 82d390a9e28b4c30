#include "LandMask.h"

#include "ContinentGroups.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace EarthData
{
namespace
{
bool IsArea(const Pn2Shape& shape)
{
    return shape.kind != Pn2Kind::LineString;
}

double RowLatitude(int row)
{
    return 90.0 - (row + 0.5) / LandMask::kCellsPerDegree;
}

// The latitude a row is sampled at: a hair off its centre, which the files'
// half arc minute nodes often fall on exactly.
double SampleLatitude(int row)
{
    return RowLatitude(row) + 1e-7;
}

// The first column whose centre lies east of longitude.
int ColumnFrom(double longitude)
{
    const int column = static_cast<int>(std::ceil((longitude + 180.0) * LandMask::kCellsPerDegree - 0.5));
    return std::clamp(column, 0, LandMask::kColumns);
}

// Calls fill(row, first, end) for the runs of cells whose centres lie inside
// the feature's areas by the even-odd rule (so holes and islands in holes
// come out right).
void Rasterise(const Pn2Feature& feature, const std::function<void(int, int, int)>& fill)
{
    std::vector<std::vector<double>> crossings(LandMask::kRows);
    int top = LandMask::kRows;
    int bottom = -1;
    for (const Pn2Shape& shape : feature.shapes)
    {
        if (!IsArea(shape) || shape.points.size() < 3)
            continue;
        for (size_t i = 0; i < shape.points.size(); ++i)
        {
            const GeoPoint& a = shape.points[i];
            const GeoPoint& b = shape.points[(i + 1) % shape.points.size()];
            if (a.latitude == b.latitude)
                continue;
            const double north = std::max(a.latitude, b.latitude);
            const double south = std::min(a.latitude, b.latitude);
            // Rows sampled in [south, north).
            const int first = std::max(0, static_cast<int>((90.0 - north) * LandMask::kCellsPerDegree) - 1);
            const int last =
                std::min(LandMask::kRows - 1, static_cast<int>((90.0 - south) * LandMask::kCellsPerDegree) + 1);
            for (int row = first; row <= last; ++row)
            {
                const double latitude = SampleLatitude(row);
                if (latitude < south || latitude >= north)
                    continue;
                const double t = (latitude - a.latitude) / (b.latitude - a.latitude);
                crossings[row].push_back(a.longitude + t * (b.longitude - a.longitude));
                top = std::min(top, row);
                bottom = std::max(bottom, row);
            }
        }
    }
    for (int row = top; row <= bottom; ++row)
    {
        std::vector<double>& xs = crossings[row];
        std::sort(xs.begin(), xs.end());
        for (size_t i = 0; i + 1 < xs.size(); i += 2)
            fill(row, ColumnFrom(xs[i]), ColumnFrom(xs[i + 1]));
    }
}

// Whether a place lies inside the feature's areas (even-odd rule).
bool Contains(const Pn2Feature& feature, const GeoPoint& place)
{
    bool inside = false;
    for (const Pn2Shape& shape : feature.shapes)
    {
        if (!IsArea(shape))
            continue;
        for (size_t i = 0, j = shape.points.size() - 1; i < shape.points.size(); j = i++)
        {
            const GeoPoint& a = shape.points[i];
            const GeoPoint& b = shape.points[j];
            if ((a.latitude > place.latitude) != (b.latitude > place.latitude) &&
                place.longitude <
                    a.longitude + (place.latitude - a.latitude) * (b.longitude - a.longitude) / (b.latitude - a.latitude))
                inside = !inside;
        }
    }
    return inside;
}
}

LandMask::LandMask(const EarthPackage& package)
    : m_Cells(static_cast<size_t>(kColumns) * kRows, 0)
{
    const auto land = Pn2File::Load(package.Vectors("ne_50m_land"));
    const auto lakes = Pn2File::Load(package.Vectors("ne_50m_lakes"));
    for (const Pn2Feature& feature : land)
        AddLand(feature);
    for (const Pn2Feature& feature : lakes)
        RemoveLake(feature);
}

const LandMask& LandMask::Earth()
{
    static const LandMask mask{EarthPackage()};
    return mask;
}

void LandMask::AddLand(const Pn2Feature& feature)
{
    int islandGroup = -1;
    for (const ContinentGroups::Island& island : ContinentGroups::Islands())
        if (Contains(feature, island.inside))
            islandGroup = island.group;
    Rasterise(feature, [&](int row, int first, int end) {
        const double latitude = RowLatitude(row);
        for (int column = first; column < end; ++column)
        {
            const GeoPoint place{-180.0 + (column + 0.5) / kCellsPerDegree, latitude};
            const int group = islandGroup >= 0 ? islandGroup : ContinentGroups::RegionAt(place);
            m_Cells[static_cast<size_t>(row) * kColumns + column] = static_cast<uint8_t>(group + 1);
        }
    });
}

void LandMask::RemoveLake(const Pn2Feature& feature)
{
    Rasterise(feature, [&](int row, int first, int end) {
        std::fill(m_Cells.begin() + static_cast<ptrdiff_t>(row) * kColumns + first,
                  m_Cells.begin() + static_cast<ptrdiff_t>(row) * kColumns + end, 0);
    });
}

size_t LandMask::CellOf(double longitude, double latitude) const
{
    double wrapped = std::fmod(longitude + 180.0, 360.0);
    if (wrapped < 0.0)
        wrapped += 360.0;
    const int column = std::min(kColumns - 1, static_cast<int>(wrapped * kCellsPerDegree));
    const int row = std::clamp(static_cast<int>(std::floor((90.0 - latitude) * kCellsPerDegree)), 0, kRows - 1);
    return static_cast<size_t>(row) * kColumns + column;
}

float LandMask::LandAt(double longitude, double latitude) const
{
    return m_Cells[CellOf(longitude, latitude)] ? 1.0f : 0.0f;
}

const char* LandMask::GroupAt(double longitude, double latitude) const
{
    const uint8_t cell = m_Cells[CellOf(longitude, latitude)];
    return cell ? ContinentGroups::kNames[cell - 1] : nullptr;
}
}
