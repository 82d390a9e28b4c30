#include "CSpline.h"
#include "CSplineSegment.h"
#include "SplineInterpolation.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
const Ogre::Vector3 A(1, 2, 3);
const Ogre::Vector3 B(4, -1, 0);
const Ogre::Vector3 C(7, 5, 2);
const Ogre::Vector3 D(-3, 8, 1);

void ExpectNear(const Ogre::Vector3& actual, const Ogre::Vector3& expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

CSpline MakePath(const std::vector<Ogre::Vector3>& points)
{
    CSpline spline(10);
    for (const Ogre::Vector3& point : points)
        spline.AddPoint(point, false);
    return spline;
}
}

TEST(SplineInterpolation, EndsAndMidpoints)
{
    Ogre::Vector3 out;
    CatmullRomInterpolate(out, A, B, C, D, 0.0);
    EXPECT_EQ(out, B);
    CatmullRomInterpolate(out, A, B, C, D, 1.0);
    EXPECT_EQ(out, C);
    // At t = 0.5: (-p0 + 9 p1 + 9 p2 - p3) / 16.
    CatmullRomInterpolate(out, A, B, C, D, 0.5);
    ExpectNear(out, (-A + 9 * B + 9 * C - D) / 16);

    HermiteInterpolate(out, A, B, C, D, 0.0);
    EXPECT_EQ(out, A);
    HermiteInterpolate(out, A, B, C, D, 1.0);
    EXPECT_EQ(out, C);
    // At t = 0.5: (p0 + p1) / 2 + (m0 - m1) / 8.
    HermiteInterpolate(out, A, B, C, D, 0.5);
    ExpectNear(out, (A + C) / 2 + (B - D) / 8);
}

TEST(CSplineSegment, EqualFractionsCoverEqualArcLengths)
{
    // The first segment of a path round a corner: its own parameter moves
    // from about 0.6 to 1.2 times the mean speed.
    CSplineSegment segment(10);
    segment.SetControlPoints(Ogre::Vector3(0, 0, 0), Ogre::Vector3(0, 0, 0), Ogre::Vector3(10, 0, 0),
                             Ogre::Vector3(10, 10, 0));
    segment.ComputeLength();
    EXPECT_GT(segment.GetLength(), 10.0f);
    EXPECT_LT(segment.GetLength(), 10.5f);

    std::vector<Ogre::Vector3> points;
    for (int i = 0; i <= 10; ++i)
        points.push_back(segment.GetPointAtDistance(i / 10.0f));
    ExpectNear(points.front(), Ogre::Vector3(0, 0, 0));
    ExpectNear(points.back(), Ogre::Vector3(10, 0, 0));
    const float step = segment.GetLength() / 10;
    for (size_t i = 1; i < points.size(); ++i)
        EXPECT_NEAR(points[i].distance(points[i - 1]), step, step * 0.05f) << i;
}

TEST(CSplineSegment, FractionPastTheTableGivesTheEndAndKeepsTheDirection)
{
    CSplineSegment segment(10);
    segment.SetControlPoints(Ogre::Vector3(0, 0, 0), Ogre::Vector3(0, 0, 0), Ogre::Vector3(0, 10, 0),
                             Ogre::Vector3(0, 20, 0));
    segment.ComputeLength();
    segment.GetPointAtDistance(0.5f);
    ExpectNear(segment.GetDirection(), Ogre::Vector3::UNIT_Y);

    EXPECT_EQ(segment.GetPointAtDistance(1.5f), Ogre::Vector3(0, 10, 0));
    ExpectNear(segment.GetDirection(), Ogre::Vector3::UNIT_Y);
}

TEST(CSpline, KeysCarryCumulativeDistancesWithEndCopies)
{
    const CSpline spline = MakePath({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
    std::vector<float> values;
    for (const CSpline::Key& key : spline.GetKeys())
        values.push_back(key.value);
    EXPECT_EQ(values, (std::vector<float>{0, 0, 10, 20, 20}));
    EXPECT_EQ(spline.GetKeys().front().point, Ogre::Vector3(0, 0, 0));
    EXPECT_EQ(spline.GetKeys().back().point, Ogre::Vector3(10, 10, 0));
}

TEST(CSpline, GetPointFollowsTheBendInsideTheHalfOpenRange)
{
    CSpline spline = MakePath({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
    Ogre::Vector3 out;

    ASSERT_TRUE(spline.GetPoint(0.0f, out));
    ExpectNear(out, Ogre::Vector3(0, 0, 0));
    ExpectNear(spline.GetDirection(), Ogre::Vector3::UNIT_X, 0.05f);

    ASSERT_TRUE(spline.GetPoint(15.0f, out));
    // Past the corner, rounded outwards (x above 10), on its way up.
    EXPECT_GT(out.x, 10.0f);
    EXPECT_GT(out.y, 2.0f);
    EXPECT_LT(out.y, 8.0f);
    EXPECT_GT(spline.GetDirection().y, 0.5f);

    const Ogre::Vector3 marker(99, 99, 99);
    const Ogre::Vector3 direction = spline.GetDirection();
    for (float distance : {20.0f, 25.0f, -0.5f})
    {
        out = marker;
        EXPECT_FALSE(spline.GetPoint(distance, out)) << distance;
        EXPECT_EQ(out, marker);
        EXPECT_EQ(spline.GetDirection(), direction);
    }
}

TEST(CSpline, EqualStepsOnAStraightLineAreNearlyEqual)
{
    CSpline spline = MakePath({{0, 0, 0}, {5, 0, 0}, {10, 0, 0}, {15, 0, 0}, {20, 0, 0}});
    Ogre::Vector3 previous;
    ASSERT_TRUE(spline.GetPoint(0.0f, previous));
    // Includes the first and last segments, whose doubled end points bend
    // the curve's own parameter.
    for (float distance = 0.5f; distance < 20.0f; distance += 0.5f)
    {
        Ogre::Vector3 point;
        ASSERT_TRUE(spline.GetPoint(distance, point)) << distance;
        EXPECT_NEAR(point.x - previous.x, 0.5f, 0.05f) << distance;
        EXPECT_NEAR(point.y, 0.0f, 1e-5f);
        ExpectNear(spline.GetDirection(), Ogre::Vector3::UNIT_X);
        previous = point;
    }
}

TEST(CSpline, OnePointOrNoneAnswersFalse)
{
    CSpline empty(10);
    CSpline single = MakePath({{1, 2, 3}});
    Ogre::Vector3 out;
    for (float distance : {-1.0f, 0.0f, 1.0f})
    {
        EXPECT_FALSE(empty.GetPoint(distance, out));
        EXPECT_FALSE(single.GetPoint(distance, out));
    }
}

TEST(CSpline, ClosedLoopRunsSmoothlyThroughTheJoint)
{
    const std::vector<Ogre::Vector3> square = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
    CSpline spline(10);
    for (const Ogre::Vector3& point : square)
        spline.AddPoint(point, false);
    spline.AddPoint(square.front(), true);

    const std::vector<CSpline::Key>& keys = spline.GetKeys();
    EXPECT_EQ(keys.front().point, square.back());
    EXPECT_EQ(keys.back().point, square[1]);

    // Just before and just after the joint the curve heads the same way.
    const float total = keys.back().value;
    Ogre::Vector3 out;
    ASSERT_TRUE(spline.GetPoint(total - 0.01f, out));
    const Ogre::Vector3 arriving = spline.GetDirection();
    ASSERT_TRUE(spline.GetPoint(0.01f, out));
    const Ogre::Vector3 leaving = spline.GetDirection();
    EXPECT_GT(arriving.dotProduct(leaving), 0.99f);
}

TEST(CSpline, PointsAddedAfterAReadReshapeTheCurveAsIfAddedBefore)
{
    // A new point bends the curve's last stretch, and closing a loop bends
    // its first: a read before the change must not leave the old shape behind.
    const std::vector<Ogre::Vector3> points = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
    struct Case
    {
        const char* name;
        bool closed;
        float distance;
    };
    for (const Case& change : {Case{"appended", false, 15.0f}, Case{"closed", true, 5.0f}})
    {
        CSpline changed = MakePath({points[0], points[1], points[2]});
        Ogre::Vector3 before;
        ASSERT_TRUE(changed.GetPoint(change.distance, before)) << change.name;
        ASSERT_TRUE(changed.GetPoint(0.5f, before)) << change.name;
        changed.AddPoint(change.closed ? points[0] : points[3], change.closed);

        CSpline fresh = MakePath({points[0], points[1], points[2]});
        fresh.AddPoint(change.closed ? points[0] : points[3], change.closed);
        Ogre::Vector3 expected;
        Ogre::Vector3 actual;
        ASSERT_TRUE(fresh.GetPoint(change.distance, expected)) << change.name;
        ASSERT_TRUE(changed.GetPoint(change.distance, actual)) << change.name;
        EXPECT_EQ(actual, expected) << change.name;
        EXPECT_EQ(changed.GetDirection(), fresh.GetDirection()) << change.name;
    }
}
