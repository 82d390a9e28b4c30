#pragma once

#include "EarthPackage.h"
#include "GeoPoint.h"
#include "Pn2File.h"

#include <cstdint>
#include <vector>

namespace EarthData
{
// The Earth's land (Natural Earth's land less its lakes) rasterised once to
// a grid of kCellsPerDegree cells a degree, each cell sea or the continent
// group of its land, for the kit writers to ask millions of times.
class LandMask
{
public:
    static constexpr int kCellsPerDegree = 20;
    static constexpr int kColumns = 360 * kCellsPerDegree;
    static constexpr int kRows = 180 * kCellsPerDegree;

    // Reads "ne_50m_land" and "ne_50m_lakes" from the package; throws
    // std::runtime_error naming the package when a file is missing.
    explicit LandMask(const EarthPackage& package);
    // The mask of the installed package, built on first use (thread-safe).
    static const LandMask& Earth();

    // 1 on land, 0 at sea and on lakes. Longitudes wrap, latitudes clamp.
    float LandAt(double longitude, double latitude) const;
    // The continent group of the land at a place (ContinentGroups::kNames),
    // null at sea.
    const char* GroupAt(double longitude, double latitude) const;

private:
    void AddLand(const Pn2Feature& feature);
    void RemoveLake(const Pn2Feature& feature);
    size_t CellOf(double longitude, double latitude) const;

    // 0 at sea, else the group's index plus one; row 0 at the north pole.
    std::vector<uint8_t> m_Cells;
};
}
