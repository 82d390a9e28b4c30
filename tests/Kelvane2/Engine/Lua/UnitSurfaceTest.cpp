#include "SurfaceGrid.h"

#include <CUnitSurface.h>
#include <RandomGenerators.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

namespace
{
const std::vector<std::string> kOpen3x3 = {"...", "...", "..."};

NetNode* Node(const CUnitSurface& surface, int row, int column)
{
    return surface.GetGrid().GetNode(row, column);
}

// The grid positions of a node's neighbours in link order.
std::vector<GridPosition> LinkedPositions(const CUnitSurface& surface, const NetNode* node)
{
    std::vector<GridPosition> positions;
    for (const NetLink& link : node->Links)
        positions.push_back(PositionOf(surface, link.Neighbour));
    return positions;
}
}

TEST(UnitSurface, NodesLinkToTheirSidesThenToCornersWithBothSides)
{
    CUnitSurface surface;
    FillSurface(surface, kOpen3x3, 2.0f, 1.0f);

    // Down, right, up, left, down-left, down-right, up-left, up-right.
    EXPECT_EQ((std::vector<GridPosition>{{0, 1}, {1, 2}, {2, 1}, {1, 0}, {0, 0}, {0, 2}, {2, 0}, {2, 2}}),
              LinkedPositions(surface, Node(surface, 1, 1)));
    EXPECT_EQ((std::vector<GridPosition>{{0, 1}, {1, 0}, {1, 1}}), LinkedPositions(surface, Node(surface, 0, 0)));
    EXPECT_FLOAT_EQ(std::sqrt(5.0f), Node(surface, 1, 1)->Links[7].Distance);
    EXPECT_EQ(9u, surface.GetNodeList().size());

    CUnitSurface holed;
    FillSurface(holed, {"...", "..#", "..."});
    EXPECT_EQ((std::vector<GridPosition>{{0, 1}, {2, 1}, {1, 0}, {0, 0}, {2, 0}}),
              LinkedPositions(holed, Node(holed, 1, 1)))
        << "the right node takes its side and both corners beside it";
    EXPECT_EQ((std::vector<GridPosition>{{2, 1}}), LinkedPositions(holed, Node(holed, 2, 2)));
}

TEST(UnitSurface, HeightsArePlanarWithinEachHalfOfACell)
{
    // Corners (0,0) 0, (0,1) 0, (1,1) 1, (1,0) 3: the halves slope differently.
    CUnitSurface surface;
    const float heights[2][2] = {{0.0f, 0.0f}, {3.0f, 1.0f}};
    FillSurface(surface, {"..", ".."}, 1.0f, 1.0f, [&](int row, int column) { return heights[row][column]; });

    struct Case
    {
        float x, y, z;
    };
    const Case cases[] = {
        {0.0f, 0.0f, 0.0f},  {0.0f, 1.0f - 1e-6f, 3.0f}, {0.75f, 0.5f, 0.5f},
        {0.25f, 0.5f, 1.0f}, {0.5f, 0.5f, 0.5f},         {0.9f, 0.1f, 0.1f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        Ogre::Vector3 out(7, 7, 7);
        ASSERT_TRUE(surface.GetSurfacePosition(out, c.x, c.y));
        EXPECT_FLOAT_EQ(c.x, out.x);
        EXPECT_FLOAT_EQ(c.y, out.y);
        EXPECT_NEAR(c.z, out.z, 1e-5f);
    }
}

TEST(UnitSurface, PointsWithoutAWholeCellKeepTheirPlace)
{
    CUnitSurface surface;
    FillSurface(surface, {"...#", "....", "...."}, 1.0f, 1.0f, [](int, int) { return 2.0f; });

    Ogre::Vector3 point(2.5f, 0.5f, 9.0f);
    EXPECT_FALSE(surface.IsCellComplete(point));
    EXPECT_FALSE(surface.GetSurfacePosition(point, 2.5f, 0.5f));
    EXPECT_EQ(Ogre::Vector3(2.5f, 0.5f, 9.0f), point);
    EXPECT_FALSE(surface.GetSurfacePosition(point, -3.0f, 0.5f)) << "outside the grid";

    struct Case
    {
        Ogre::Vector3 point;
        bool placed;
        Ogre::Vector3 after;
    };
    const Case cases[] = {
        {{1.5f, 1.5f, 9.0f}, true, {1.5f, 1.5f, 2.0f}},
        {{2.5f, 0.5f, 2.5f}, true, {2.5f, 0.5f, 2.5f}}, // a hole beside nodes: close enough
        {{2.5f, 0.5f, 9.0f}, false, {2.5f, 0.5f, 9.0f}},
        {{40.0f, 1.0f, 2.0f}, false, {40.0f, 1.0f, 2.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.point);
        Ogre::Vector3 moved = c.point;
        EXPECT_EQ(c.placed, surface.PlaceOnSurface(moved, c.point.x, c.point.y));
        EXPECT_EQ(c.after, moved);
    }

    CUnitSurface empty;
    Ogre::Vector3 untouched(1, 2, 3);
    EXPECT_TRUE(empty.GetSurfacePosition(untouched, 1, 2)) << "not valid: everything is accepted";
    EXPECT_TRUE(empty.PlaceOnSurface(untouched, 1, 2));
    EXPECT_EQ(Ogre::Vector3(1, 2, 3), untouched);
    EXPECT_EQ(nullptr, empty.GetNodeNear(1, 2));
    EXPECT_EQ(nullptr, empty.GetNearestNode(untouched));
}

TEST(UnitSurface, TheNodeNearAPointIsSoughtAroundItsCellInOrder)
{
    const GridPosition order[] = {{1, 1}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}, {0, 0}, {1, 0}, {2, 0}};
    for (size_t first = 0; first <= 9; ++first)
    {
        std::vector<std::string> map = {"###", "###", "###"};
        for (size_t i = first; i < 9; ++i)
            map[order[i].row][order[i].column] = '.';
        CUnitSurface surface;
        FillSurface(surface, map);
        const GridPosition expected = first < 9 ? order[first] : GridPosition{-1, -1};
        EXPECT_EQ(expected, PositionOf(surface, surface.GetNodeNear(1.5f, 1.2f))) << "first present: " << first;
    }
}

TEST(UnitSurface, NearestNodesComeFromTheCellRingsOrAScanFarAway)
{
    CUnitSurface surface;
    FillSurface(surface, {"..........", "#########.", "#########.", "#########.", "#########."});
    struct Case
    {
        Ogre::Vector3 point;
        GridPosition expected;
    };
    const Case cases[] = {
        {{3.2f, 0.5f, 0.0f}, {0, 3}},   // its own node
        {{2.2f, 2.5f, 0.0f}, {0, 0}},   // first of the rings around a hole
        {{8.5f, 3.5f, 0.0f}, {2, 9}},   // the ring's bottom row comes first, though (3, 9) is nearer
        {{40.0f, 3.1f, 0.0f}, {3, 9}},  // far outside: the nearest of all
        {{-30.0f, -2.0f, 0.0f}, {0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.point);
        EXPECT_EQ(c.expected, PositionOf(surface, surface.GetNearestNode(c.point)));
    }
}

TEST(UnitSurface, StartNodesFaceTheTarget)
{
    CUnitSurface surface;
    FillSurface(surface, {"....", "....", "....", "...."});
    NetNode* far = Node(surface, 3, 0);

    EXPECT_EQ((GridPosition{1, 0}), PositionOf(surface, surface.GetStartNode({0.5f, 0.5f, 0.0f}, far)));
    EXPECT_EQ(Node(surface, 1, 1), surface.GetStartNode({1.0f, 1.0f, 0.0f}, far)) << "a point on a node starts there";
    EXPECT_EQ(nullptr, surface.GetStartNode(far->Position, far)) << "already at the target";
    EXPECT_EQ(nullptr, surface.GetStartNode({0.5f, 0.5f, 0.0f}, nullptr));

    CUnitSurface holed;
    FillSurface(holed, {"##..", "##..", "...."});
    EXPECT_EQ((GridPosition{2, 0}), PositionOf(holed, holed.GetStartNode({0.5f, 0.5f, 0.0f}, Node(holed, 2, 3))))
        << "no corner of the cell: the nearest node";
}

TEST(UnitSurface, RoutesAreBreadthFirstAndNeverCutAHoleCorner)
{
    CUnitSurface surface;
    FillSurface(surface, {".....", "####.", "....."});
    std::vector<NetNode*> route;
    ASSERT_TRUE(surface.SearchPath(Node(surface, 0, 0), Node(surface, 2, 0), route, false));

    EXPECT_EQ((std::vector<GridPosition>{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 4}, {2, 4}, {2, 3}, {2, 2},
                                         {2, 1}, {2, 0}}),
              PositionsOf(surface, route));

    CUnitSurface open;
    FillSurface(open, {"......", "......", "......", "......"});
    route.clear();
    ASSERT_TRUE(open.SearchPath(Node(open, 0, 0), Node(open, 3, 5), route, false));
    ASSERT_EQ(6u, route.size()) << "five steps, diagonals counting one";
    for (size_t i = 1; i < route.size(); ++i)
    {
        const std::vector<NetLink>& links = route[i - 1]->Links;
        EXPECT_TRUE(std::any_of(links.begin(), links.end(), [&](const NetLink& l) { return l.Neighbour == route[i]; }))
            << "step " << i << " follows a link";
    }
    EXPECT_EQ((GridPosition{0, 0}), PositionOf(open, route.front()));
    EXPECT_EQ((GridPosition{3, 5}), PositionOf(open, route.back()));
}

TEST(UnitSurface, ThinningDropsEverySecondNodeOfAStraightRun)
{
    CUnitSurface surface;
    FillSurface(surface, {".......", "#######"});
    std::vector<NetNode*> route;
    ASSERT_TRUE(surface.SearchPath(Node(surface, 0, 0), Node(surface, 0, 6), route, true));
    EXPECT_EQ((std::vector<GridPosition>{{0, 0}, {0, 2}, {0, 4}, {0, 6}}), PositionsOf(surface, route));
}

TEST(UnitSurface, UnreachableTargetsGiveNoRoute)
{
    CUnitSurface surface;
    FillSurface(surface, {"..#..", "..#.."});
    std::vector<NetNode*> route = {nullptr};
    EXPECT_FALSE(surface.SearchPath(Node(surface, 0, 0), Node(surface, 1, 4), route, true));
    EXPECT_FALSE(surface.SearchPath(Node(surface, 0, 0), Node(surface, 0, 0), route, true));
    EXPECT_FALSE(surface.SearchPath(nullptr, Node(surface, 0, 0), route, true));
    EXPECT_EQ(std::vector<NetNode*>{nullptr}, route) << "untouched";

    route.clear();
    EXPECT_TRUE(surface.FindPath({0.1f, 0.9f, 0.0f}, Node(surface, 1, 0), route, true));
    EXPECT_EQ(std::vector<NetNode*>{Node(surface, 1, 0)}, route) << "starting on the target";
    EXPECT_FALSE(surface.FindPath({0.0f, 1.0f, 0.0f}, nullptr, route, true));
}

TEST(UnitSurface, RandomNodesInRangeComeFromTheRingAroundTheCell)
{
    CUnitSurface surface;
    FillSurface(surface, std::vector<std::string>(11, "..........."));
    SharedRandom().seed(3u);
    std::set<std::pair<int, int>> drawn;
    for (int i = 0; i < 2000; ++i)
    {
        const GridPosition p = PositionOf(surface, surface.GetRandomNodeInRange({5.2f, 5.7f, 0.0f}, 2.0f, 3.0f));
        const int dx = p.column - 5, dy = p.row - 5;
        ASSERT_GE(dx * dx + dy * dy, 4) << p;
        ASSERT_LE(dx * dx + dy * dy, 9) << p;
        drawn.insert({p.row, p.column});
    }
    EXPECT_EQ(20u, drawn.size()) << "every node of the ring is drawn";

    for (int i = 0; i < 50; ++i)
        EXPECT_EQ((GridPosition{5, 9}), PositionOf(surface, surface.GetRandomNodeInRange({10, 5, 0}, 0.0f, 1.0f)))
            << "the last column is never a candidate";
    EXPECT_EQ(nullptr, surface.GetRandomNodeInRange({5, 5, 0}, 20.0f, 30.0f));
    EXPECT_NE(nullptr, surface.GetRandomNodeInRange({5, 5, 0}, 1.0f, 1e30f)) << "an endless range stays in the grid";
    SharedRandom().seed(5489u);
}

TEST(UnitSurface, CollectionsAreFoundByTheirExactName)
{
    CUnitSurface surface;
    FillSurface(surface, kOpen3x3);
    for (const char* name : {"Benches", "benches", "Benches"})
    {
        auto collection = std::make_unique<NodeCollection>();
        collection->Name = name;
        surface.GetNodeCollections().push_back(std::move(collection));
    }
    EXPECT_EQ(surface.GetNodeCollections()[0].get(), surface.FindNodeCollection("Benches"));
    EXPECT_EQ(surface.GetNodeCollections()[1].get(), surface.FindNodeCollection("benches"));
    EXPECT_EQ(nullptr, surface.FindNodeCollection("Bench"));
}

TEST(UnitSurface, TooFewColumnsOrRowsMakeNoGrid)
{
    CUnitSurface surface;
    surface.InitGrid(0, 0, 10, 10, 1, 5);
    surface.AddNode(0, 0, 1.0f);
    surface.LinkNodes();
    EXPECT_EQ(nullptr, surface.GetRandomNodePosition());
    surface.SetValid(true);
    Ogre::Vector3 point(1, 1, 1);
    EXPECT_FALSE(surface.GetSurfacePosition(point, 1, 1));
    EXPECT_EQ(nullptr, surface.GetNodeNear(0, 0));
    EXPECT_EQ(nullptr, surface.GetNearestNode(point));
}
