#pragma once

#include "GeoPoint.h"
#include "Pn2File.h"

#include <cstddef>
#include <vector>

namespace EarthData
{
// The rivers of a map layer inside a box as one network: their points joined
// along each line and wherever two lines' points (nearly) meet, so a river's
// course can be followed across the pieces the map cuts it into.
class RiverNetwork
{
public:
    // The line strings' points within the box (degrees) of features.
    RiverNetwork(const std::vector<Pn2Feature>& features, const GeoPoint& southWest, const GeoPoint& northEast);

    // The shortest way along the network from the point nearest from to the
    // point nearest to, as count places evenly along it (its ends first and
    // last; count at least 2). Throws std::runtime_error when the network
    // holds no point or no way joins the two.
    std::vector<GeoPoint> Course(const GeoPoint& from, const GeoPoint& to, int count) const;

private:
    size_t Nearest(const GeoPoint& place) const;
    void Link(size_t a, size_t b);

    std::vector<GeoPoint> m_Points;
    std::vector<std::vector<size_t>> m_Links;
};
}
