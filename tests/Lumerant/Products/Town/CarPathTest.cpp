#include "CarBench.h"

#include "Town/Traffic/Crosswalk.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using Town3D::Car;
using Town3D::Crosswalk;

TEST(CarPathTest, SegmentsStartWhereTheLineHasReachedAndAOnePointStartIsZero)
{
    CarBench bench;
    auto single = bench.Segment({{0, 0, 0}});
    auto second = bench.Segment({{10, 0, 0}, {20, 0, 0}});
    auto third = bench.Segment({{20, 10, 0}, {20, 20, 0}});
    auto path = bench.Route({single, second, third});
    // The one point adds no length: the second segment starts at 0 as well.
    EXPECT_EQ((std::vector<float>{0.0f, 0.0f, 20.0f}), path->m_segmentStarts);
    EXPECT_NEAR(40.0f, path->GetLength(), 1e-4f);
    EXPECT_EQ(single, path->GetSegmentAt(-1.0f));
    EXPECT_EQ(second, path->GetSegmentAt(0.0f));
    EXPECT_EQ(second, path->GetSegmentAt(19.9f));
    EXPECT_EQ(third, path->GetSegmentAt(20.0f));
    EXPECT_EQ(third, path->GetSegmentAt(500.0f));
    // The point at the length itself is no point.
    Ogre::Vector3 tangent;
    EXPECT_EQ(Ogre::Vector3::ZERO, path->GetPoint(40.0f, &tangent));
    EXPECT_EQ(Ogre::Vector3::ZERO, tangent);
    EXPECT_TRUE(path->GetPoint(5.0f).positionEquals(Ogre::Vector3(5, 0, 0), 0.2f));

    auto lonely = bench.Route({bench.Segment({{3, 3, 0}})});
    EXPECT_EQ(0.0f, lonely->GetLength());
    EXPECT_EQ(Ogre::Vector3::ZERO, lonely->m_startPoint);
}

TEST(CarPathTest, FindsEachCrosswalkOnceAtItsNearestLine)
{
    CarBench bench;
    // A straight road from (0, 0) to (10, 0), then on to (20, 0).
    auto path = bench.Road({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}});
    struct Case
    {
        std::vector<std::pair<float, float>> lines; // x of the in- and out-node of each line
        bool found;
        float distance;
    };
    const Case cases[] = {
        // Touching the first piece's end (t = 1) counts there.
        {{{10.0f, 10.0f}}, true, 10.0f},
        // Two lines across the second piece: the nearer one.
        {{{16.0f, 16.0f}, {13.0f, 13.0f}}, true, 13.0f},
        // One line across each piece: listed once, at the first.
        {{{4.0f, 4.0f}, {16.0f, 16.0f}}, true, 4.0f},
        // Beyond the road's end by more than the tolerance.
        {{{20.001f, 20.001f}}, false, 0.0f},
        // Along the road: parallel lines never cross it.
        {{{2.0f, 8.0f}}, false, 0.0f},
    };
    int number = 0;
    for (const Case& c : cases)
    {
        const std::string name = "Zebra" + std::to_string(++number);
        for (size_t i = 0; i < c.lines.size(); ++i)
        {
            const bool parallel = c.lines[i].first != c.lines[i].second;
            bench.AddCrossingLine(name, static_cast<int>(i) + 1, {c.lines[i].first, parallel ? 0.0f : -3.0f, 0},
                                  {c.lines[i].second, parallel ? 0.0f : 3.0f, 0});
        }
        auto crosswalk = std::make_shared<Crosswalk>(bench.Manager(), nullptr, name);
        path->m_crossings.clear();
        path->FindCrossings({crosswalk, crosswalk});
        ASSERT_EQ(c.found ? 1u : 0u, path->m_crossings.size()) << name;
        if (c.found)
        {
            EXPECT_NEAR(c.distance, path->m_crossings.front().distance, 1e-3f) << name;
        }
    }
}

TEST(CarPathTest, TheLastCarLeavingFreesTheDeadEnd)
{
    CarBench bench;
    bench.AddTemplate("Sedan_01", 2.0f);
    auto deadEnd = bench.Segment({{0, 0, 0}, {50, 0, 0}}, false);
    auto path = bench.Route({deadEnd});
    auto first = bench.MakeCar("Sedan_01");
    auto second = bench.MakeCar("Sedan_01");
    for (const auto& car : {first, second})
    {
        car->SetPath(path);
        path->m_routeCars.insert(car);
    }
    deadEnd->isFree = false;
    first->SetPath(nullptr);
    EXPECT_FALSE(deadEnd->isFree);
    EXPECT_EQ(1u, path->m_routeCars.size());
    second->LeavePath();
    EXPECT_TRUE(deadEnd->isFree);
    EXPECT_TRUE(path->m_routeCars.empty());
    EXPECT_EQ(nullptr, second->m_path);
}
