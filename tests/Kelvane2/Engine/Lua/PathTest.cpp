#include "SurfaceGrid.h"

#include <EngineTestRoot.h>
#include <LogCapture.h>
#include <VectorExpectations.h>

#include <CPath.h>
#include <CUnitSurface.h>

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr float kPi = 3.14159265f;

void ExpectNear(const Ogre::Vector3& expected, const Ogre::Vector3& actual, float tolerance = 1e-4f)
{
    ExpectVectorNear(expected, actual, tolerance);
}

bool IsFinite(const Ogre::Vector3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

CPath CustomPath(const std::vector<Ogre::Vector3>& points)
{
    CPath path;
    EXPECT_TRUE(path.BuildCustomPath(points));
    return path;
}

const Ogre::Vector3 kUnset(-99, -99, -99);
}

TEST(Path, APolylineGivesPositionAndHeadingByDistance)
{
    struct Case
    {
        float distance;
        bool loop;
        bool inside;
        Ogre::Vector3 position;
        Ogre::Vector3 direction;
        float distanceAfter;
    };
    const Case cases[] = {
        {0.0f, false, true, {0, 0, 0}, {1, 0, 0}, 0.0f},
        {4.0f, false, true, {4, 0, 0}, {1, 0, 0}, 4.0f},
        {15.0f, false, true, {10, 5, 0}, {0, 1, 0}, 15.0f},
        {25.0f, false, false, {10, 10, 0}, {0, 1, 0}, 25.0f},
        {25.0f, true, true, {5, 0, 0}, {1, 0, 0}, 5.0f},
        {20.0f, false, false, kUnset, Ogre::Vector3::ZERO, 20.0f}, // the very end: nothing written
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.distance << (c.loop ? " looping" : ""));
        CPath path = CustomPath({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
        ASSERT_EQ(CPath::Polyline, path.GetKind()) << "three points make a polyline";
        EXPECT_FLOAT_EQ(20.0f, path.GetLength());
        path.SetLoop(c.loop);
        float distance = c.distance;
        Ogre::Vector3 out = kUnset;
        EXPECT_EQ(c.inside, path.GetPositionAtDistance(distance, out));
        ExpectNear(c.position, out);
        ExpectNear(c.direction, path.GetDirection());
        EXPECT_FLOAT_EQ(c.distanceAfter, distance);
    }
}

TEST(Path, ALineRunsToItsEndAndFollowsTheSurface)
{
    CPath path;
    path.BuildLine({1, 1, 0}, {1, 11, 0});
    EXPECT_FLOAT_EQ(10.0f, path.GetLength());
    ExpectNear({0, 1, 0}, path.GetDirection());
    float distance = 4.0f;
    Ogre::Vector3 out;
    EXPECT_TRUE(path.GetPositionAtDistance(distance, out));
    ExpectNear({1, 5, 0}, out);
    distance = 10.0f;
    EXPECT_FALSE(path.GetPositionAtDistance(distance, out));
    ExpectNear({1, 11, 0}, out);

    CUnitSurface surface;
    FillSurface(surface, std::vector<std::string>(12, "...."), 1.0f, 1.0f,
                [](int row, int) { return 0.5f * static_cast<float>(row); });
    path.SetSurface(&surface);
    distance = 4.5f;
    EXPECT_TRUE(path.GetPositionAtDistance(distance, out));
    ExpectNear({1, 5.5f, 2.75f}, out); // on the sloping ground
    path.SetFollowSurface(false);
    EXPECT_TRUE(path.GetPositionAtDistance(distance, out));
    ExpectNear({1, 5.5f, 0}, out);

    path.BuildLine({2, 2, 2}, {2, 2, 2});
    distance = 0.0f;
    EXPECT_FALSE(path.GetPositionAtDistance(distance, out)) << "a line without length";
    EXPECT_EQ(Ogre::Vector3(2, 2, 2), out);
}

TEST(Path, AnArcTurnsAboutItsCentre)
{
    const Ogre::Vector3 centre(3, 4, 0);
    CPath path;
    path.SetLoop(true);
    path.SetArc(centre, {5, 4, 0}, 0.0f, 2.0f, kPi, CPath::kArcCounterClockwise);
    path.SetFollowSurface(false);
    EXPECT_FALSE(path.GetLoop());
    EXPECT_EQ(CPath::Arc, path.GetKind());
    EXPECT_FLOAT_EQ(2.0f * kPi, path.GetLength());

    float distance = kPi;
    Ogre::Vector3 out(0, 0, 7);
    ASSERT_TRUE(path.GetPositionAtDistance(distance, out));
    ExpectNear({3, 6, 7}, out); // the height is the caller's
    ExpectNear({-1, 0, 0}, path.GetDirection());

    distance = 2.0f * kPi;
    Ogre::Vector3 untouched = kUnset;
    EXPECT_FALSE(path.GetPositionAtDistance(distance, untouched));
    EXPECT_EQ(kUnset, untouched);
    ExpectNear({3, 6, 7}, path.GetPosition());

    path.SetArc(centre, {5, 4, 0}, 0.0f, 2.0f, kPi, CPath::kArcClockwise);
    distance = kPi;
    ASSERT_TRUE(path.GetPositionAtDistance(distance, out));
    ExpectNear({3, 2, 7}, out);
    ExpectNear({-1, 0, 0}, path.GetDirection());
}

TEST(Path, ARoundPathTurnsTheShorterWayAroundItsCentre)
{
    struct Case
    {
        Ogre::Vector3 end;
        float turn; // +1 counter-clockwise about +Z
    };
    for (const Case& c : {Case{{0, 10, 0}, 1.0f}, Case{{0, -10, 0}, -1.0f}})
    {
        SCOPED_TRACE(c.end);
        CPath path;
        ASSERT_TRUE(path.BuildRoundPath({10, 0, 0}, Ogre::Vector3::ZERO, c.end));
        ASSERT_EQ(CPath::Bezier, path.GetKind());
        const std::vector<Ogre::Vector3>& points = path.GetBezier().GetControlPoints();
        ASSERT_EQ(11u, points.size());
        EXPECT_EQ(Ogre::Vector3(10, 0, 0), points.front());
        EXPECT_EQ(c.end, points.back());
        for (int i = 1; i <= 9; ++i)
        {
            const float angle = c.turn * static_cast<float>(i) * kPi / 20.0f;
            ExpectNear({10 * std::cos(angle), 10 * std::sin(angle), 0}, points[i]);
        }
        float distance = path.GetLength() / 2;
        Ogre::Vector3 middle;
        ASSERT_TRUE(path.GetPositionAtDistance(distance, middle));
        EXPECT_GT(middle.x, 5.0f);
        EXPECT_GT(c.turn * middle.y, 5.0f);
    }
}

TEST(Path, CustomPathsNeedTwoPoints)
{
    EngineTestRoot root;
    LogCapture log;
    CPath path = CustomPath({{0, 0, 0}, {10, 0, 0}});
    EXPECT_EQ(CPath::Polyline, path.GetKind());
    EXPECT_FALSE(path.BuildCustomPath({{1, 1, 1}}));
    EXPECT_EQ(CPath::None, path.GetKind());
    EXPECT_FALSE(path.BuildCustomPathPolyline({}));

    float distance = 1.0f;
    Ogre::Vector3 out = kUnset;
    EXPECT_FALSE(path.GetPositionAtDistance(distance, out)) << "an empty path";
    EXPECT_EQ(kUnset, out);
    EXPECT_EQ(0.0f, path.GetLength());
    EXPECT_EQ((std::vector<std::string>{
                  "Error at function CPath::BuildCustomPath not enough points, must be at least 2.",
                  "Error at function CPath::BuildCustomPathPolyline not enough points, must be at least 2."}),
              log.Lines());

    const std::vector<Ogre::Vector3> square = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
    EXPECT_EQ(CPath::Bezier, CustomPath(square).GetKind());
    ASSERT_TRUE(path.BuildCustomPathPolyline(square));
    EXPECT_EQ(CPath::Polyline, path.GetKind());
    EXPECT_FLOAT_EQ(30.0f, path.GetLength());
}

TEST(Path, ABezierRunsFromTheFirstToTheLastPoint)
{
    CPath path = CustomPath({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}});
    const float length = path.GetLength();
    EXPECT_GT(length, 10.0f);
    EXPECT_LT(length, 30.0f);

    float distance = 0.0f;
    Ogre::Vector3 out;
    ASSERT_TRUE(path.GetPositionAtDistance(distance, out));
    ExpectNear({0, 0, 0}, out);
    EXPECT_GT(path.GetDirection().x, 0.9f) << "leaving toward the second point";
    distance = length - 1e-3f;
    ASSERT_TRUE(path.GetPositionAtDistance(distance, out));
    ExpectNear({0, 10, 0}, out, 0.01f);
    EXPECT_LT(path.GetDirection().x, -0.9f) << "arriving from the third point";

    distance = length + 5.0f;
    EXPECT_FALSE(path.GetPositionAtDistance(distance, out)) << "past the end";
    ExpectNear({0, 10, 0}, out, 0.01f);
}

TEST(Path, ANewPointBendsTheCurveFromTheMiddleOfTheLastSegment)
{
    CBezierPath bezier;
    for (const Ogre::Vector3& point : {Ogre::Vector3(0, 0, 0), Ogre::Vector3(4, 0, 0), Ogre::Vector3(8, 4, 0),
                                       Ogre::Vector3(8, 8, 0), Ogre::Vector3(0, 12, 0)})
        bezier.AddPoint(point);
    ASSERT_EQ(2u, bezier.GetSegments().size());
    const BezierSegment first = bezier.GetSegments()[0];
    const BezierSegment second = bezier.GetSegments()[1];
    EXPECT_FLOAT_EQ(first.EndLength / 2, second.StartLength);
    EXPECT_FLOAT_EQ(second.EndLength, bezier.GetTotalLength());
    ExpectNear(CBezierPath::EvaluateSegment(first.P0, first.P1, first.P2, first.P3, 0.5f), second.P0);
    EXPECT_EQ(first.P3, second.P2);

    bezier.BuildPolyline();
    const std::vector<CSpline::Key>& keys = bezier.GetSpline().GetKeys();
    const float step = bezier.GetTotalLength() / 6.0f;
    float s = 0.0f;
    size_t onFirst = 0, onSecond = 0;
    // Keys: a lead-in copy, the samples, the last control point and its copy.
    for (size_t i = 1; i + 2 < keys.size(); ++i, s += step)
    {
        const bool early = s < second.StartLength;
        const BezierSegment& segment = early ? first : second;
        const float t = (s - segment.StartLength) / (segment.EndLength - segment.StartLength);
        ExpectNear(CBezierPath::EvaluateSegment(segment.P0, segment.P1, segment.P2, segment.P3, t), keys[i].point);
        (early ? onFirst : onSecond)++;
    }
    EXPECT_GT(onFirst, 0u);
    EXPECT_GT(onSecond, 0u);
    EXPECT_EQ(Ogre::Vector3(0, 12, 0), keys.back().point);
}

TEST(Path, LoopsWithoutLengthStayFinite)
{
    const std::vector<std::vector<Ogre::Vector3>> shapes = {std::vector<Ogre::Vector3>(2, {3, 3, 3}),
                                                            std::vector<Ogre::Vector3>(5, {3, 3, 3})};
    for (const auto& points : shapes)
    {
        CPath path = CustomPath(points);
        path.SetLoop(true);
        float distance = 5.0f;
        Ogre::Vector3 out = Ogre::Vector3::ZERO;
        path.GetPositionAtDistance(distance, out);
        EXPECT_EQ(0.0f, distance);
        EXPECT_TRUE(IsFinite(out)) << out;
        EXPECT_TRUE(IsFinite(path.GetDirection()));
    }

    CPath arc;
    arc.SetArc(Ogre::Vector3::ZERO, Ogre::Vector3::ZERO, 0.0f, 0.0f, kPi, CPath::kArcClockwise);
    arc.SetLoop(true);
    float distance = 3.0f;
    Ogre::Vector3 out = kUnset;
    EXPECT_FALSE(arc.GetPositionAtDistance(distance, out));
    EXPECT_EQ(kUnset, out);
}

TEST(Path, RoutesOverTheSurfaceEndAtTheDestination)
{
    CUnitSurface surface;
    FillSurface(surface, std::vector<std::string>(3, "...................."), 1.0f, 1.0f,
                [](int, int) { return 1.5f; });
    CPath path;
    path.SetSurface(&surface);

    ASSERT_TRUE(path.BuildPath({0.2f, 0.2f, 0}, {2.5f, 0.3f, 0}));
    ASSERT_EQ(CPath::Polyline, path.GetKind()) << "a short route";
    const std::vector<PolylinePoint>& points = path.GetPolyline();
    ASSERT_EQ(4u, points.size());
    EXPECT_EQ(Ogre::Vector3(0.2f, 0.2f, 0), points[0].Point);
    EXPECT_EQ(Ogre::Vector3(1, 0, 1.5f), points[1].Point);
    EXPECT_EQ(Ogre::Vector3(2, 0, 1.5f), points[2].Point);
    EXPECT_EQ(Ogre::Vector3(2.5f, 0.3f, 1.5f), points[3].Point);
    EXPECT_FLOAT_EQ(points[2].Length + std::sqrt(0.25f + 0.09f), points[3].Length) << "the last stretch on the ground";

    for (const bool smooth : {true, false})
    {
        SCOPED_TRACE(smooth ? "thinned" : "every node");
        path.SetSmooth(smooth);
        ASSERT_TRUE(path.BuildPath({0.2f, 1.2f, 0}, {15.5f, 1.3f, 0}));
        ASSERT_EQ(CPath::Bezier, path.GetKind());
        const std::vector<NetNode*>& nodes = path.GetNodeList();
        EXPECT_EQ(smooth ? 8u : 15u, nodes.size());
        const std::vector<Ogre::Vector3>& control = path.GetBezier().GetControlPoints();
        ASSERT_EQ(nodes.size(), control.size());
        EXPECT_EQ(Ogre::Vector3(0.2f, 1.2f, 0), control.front()) << "the start, not the first node";
        EXPECT_EQ(Ogre::Vector3(15.5f, 1.3f, 1.5f), control.back()) << "the destination at its node's height";
        for (size_t i = 1; i + 1 < nodes.size(); ++i)
            EXPECT_EQ(nodes[i]->Position, control[i]);
    }

    EXPECT_FALSE(path.BuildPath({0, 0, 0}, {50, 50, 0})) << "no node near the destination";
    CPath lost;
    EXPECT_FALSE(lost.BuildPath({0, 0, 0}, {1, 1, 0})) << "no surface";
}

TEST(Path, ACopyEvaluatesLikeItsOriginal)
{
    CUnitSurface surface;
    CPath path = CustomPath({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {8, 8, 2}, {0, 9, 1}});
    path.SetSurface(&surface);
    path.SetLoop(true);
    CPath copy;
    copy = path;
    EXPECT_EQ(&surface, copy.GetSurface());
    EXPECT_TRUE(copy.GetLoop());
    for (float d = 0.0f; d < 40.0f; d += 3.3f)
    {
        float a = d, b = d;
        Ogre::Vector3 fromPath, fromCopy;
        EXPECT_EQ(path.GetPositionAtDistance(a, fromPath), copy.GetPositionAtDistance(b, fromCopy));
        EXPECT_EQ(fromPath, fromCopy);
        EXPECT_EQ(a, b);
    }
}
