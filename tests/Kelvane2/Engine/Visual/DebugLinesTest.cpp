#include <VectorExpectations.h>

#include <DebugLines.h>

#include <gtest/gtest.h>

#include <cmath>

namespace
{
const Ogre::ColourValue kRed(1.0f, 0.0f, 0.0f, 0.5f);
}

TEST(DebugLines, ACircleIsTenChainedSegmentsFromLocalPlusY)
{
    DebugLines lines;
    lines.AddCircle(Ogre::Vector3::ZERO, 1.0f, Ogre::Quaternion::IDENTITY, kRed);

    const auto& segments = lines.GetSegments();
    ASSERT_EQ(10u, segments.size());
    ExpectVectorNear({0.0f, 1.0f, 0.0f}, segments[0].Start);
    ExpectVectorNear({0.9511f, -0.3090f, 0.0f}, segments[2].End, 1e-4f);
    ExpectVectorNear({0.0f, 1.0f, 0.0f}, segments[9].End);
    for (size_t i = 1; i < segments.size(); ++i)
        EXPECT_EQ(segments[i - 1].End, segments[i].Start);
    EXPECT_EQ(kRed, segments[5].Colour);
}

TEST(DebugLines, ACircleFollowsItsCentreAndOrientation)
{
    DebugLines lines;
    const Ogre::Vector3 centre(5.0f, -2.0f, 1.0f);
    // A quarter turn about X lays the circle into the x-z plane.
    lines.AddCircle(centre, 2.0f, Ogre::Quaternion(Ogre::Radian(Ogre::Math::HALF_PI), Ogre::Vector3::UNIT_X), kRed);

    for (const DebugLines::Segment& segment : lines.GetSegments())
    {
        EXPECT_NEAR(centre.y, segment.Start.y, 1e-5f);
        EXPECT_NEAR(2.0f, segment.Start.distance(centre), 1e-5f);
    }
    ExpectVectorNear(centre + Ogre::Vector3(0.0f, 0.0f, 2.0f), lines.GetSegments()[0].Start);
}

TEST(DebugLines, ASphereIsFortyRingsOfTenSegments)
{
    DebugLines lines;
    const Ogre::Vector3 centre(1.0f, 2.0f, 3.0f);
    lines.AddSphere(centre, 4.0f, Ogre::ColourValue::White);

    const auto& segments = lines.GetSegments();
    ASSERT_EQ(400u, segments.size());
    // The first ring is the equator around the centre.
    for (size_t i = 0; i < 10; ++i)
    {
        EXPECT_NEAR(centre.z, segments[i].Start.z, 1e-5f);
        EXPECT_NEAR(4.0f, segments[i].Start.distance(centre), 1e-5f);
    }
    for (const DebugLines::Segment& segment : segments)
        EXPECT_NEAR(4.0f, segment.Start.distance(centre), 1e-4f) << "every ring lies on the sphere";
    // The tenth ring of the first cap stands at 81 degrees.
    EXPECT_NEAR(centre.z + 4.0f * std::sin(9 * 0.15707964f), segments[90].Start.z, 1e-4f);
}

TEST(DebugLines, NoShapeWithoutARadius)
{
    DebugLines lines;
    for (const float radius : {0.0f, -1.0f})
    {
        lines.AddCircle(Ogre::Vector3::ZERO, radius, Ogre::Quaternion::IDENTITY, kRed);
        lines.AddSphere(Ogre::Vector3::ZERO, radius, kRed);
    }
    EXPECT_TRUE(lines.GetSegments().empty());
}
