#include "RiverNetwork.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace
{
using EarthData::GeoPoint;
using EarthData::Pn2Feature;
using EarthData::Pn2Kind;
using EarthData::RiverNetwork;

Pn2Feature River(uint32_t id, std::vector<GeoPoint> points)
{
    return {id, -1, {{Pn2Kind::LineString, std::move(points)}}};
}

// A river cut in two pieces that meet, a tributary joining it halfway and
// a river of its own beside them, all along the equator's neighbourhood.
std::vector<Pn2Feature> Rivers()
{
    return {River(1, {{0.0, 0.0}, {1.0, 0.0}, {2.0, 0.0}}),
            River(2, {{2.005, 0.0}, {3.0, 0.0}, {4.0, 0.0}}),
            River(3, {{1.0, 0.0}, {1.0, 1.0}, {1.0, 2.0}}),
            River(4, {{0.0, 3.0}, {4.0, 3.0}})};
}

// The course crosses where the map cut the river, follows it rather than the
// tributary, and comes back as places evenly along the way.
TEST(RiverNetworkTest, FollowsARiverAcrossItsPieces)
{
    const RiverNetwork network(Rivers(), {-1.0, -1.0}, {5.0, 5.0});
    const std::vector<GeoPoint> course = network.Course({-0.2, 0.1}, {4.1, -0.1}, 5);
    const double expected[] = {0.0, 1.0, 2.0, 3.0, 4.0};
    ASSERT_EQ(course.size(), 5u);
    for (size_t i = 0; i < course.size(); ++i)
    {
        EXPECT_NEAR(course[i].longitude, expected[i], 0.01) << i;
        EXPECT_DOUBLE_EQ(course[i].latitude, 0.0) << i;
    }
    const std::vector<GeoPoint> up = network.Course({0.0, 0.0}, {1.0, 2.0}, 2);
    EXPECT_DOUBLE_EQ(up.back().latitude, 2.0) << "up the tributary";
}

TEST(RiverNetworkTest, RefusesPlacesNoRiverJoins)
{
    const struct
    {
        GeoPoint southWest, northEast;
    } boxes[] = {
        {{-1.0, -1.0}, {5.0, 5.0}},
        // Nothing of the rivers inside.
        {{10.0, 10.0}, {11.0, 11.0}},
    };
    for (const auto& box : boxes)
    {
        const RiverNetwork network(Rivers(), box.southWest, box.northEast);
        EXPECT_THROW(network.Course({0.0, 0.0}, {4.0, 3.0}, 3), std::runtime_error);
    }
}
}
