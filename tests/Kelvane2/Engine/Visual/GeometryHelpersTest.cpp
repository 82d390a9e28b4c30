#include <VectorExpectations.h>

#include <GeometryHelpers.h>

#include <OgreMath.h>

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

namespace
{
constexpr float kPi = 3.14159265f;

}

TEST(GeometryHelpers, SphericalCoordinatesStartOnMinusYWithZAsThePole)
{
    struct Case
    {
        float latitude, longitude, radius;
        Ogre::Vector3 expected;
    };
    const Case cases[] = {
        {30.0f, 45.0f, 2.0f, {1.22474f, -1.22474f, 1.0f}},
        {0.0f, 0.0f, 3.0f, {0.0f, -3.0f, 0.0f}},
        {0.0f, 90.0f, 1.0f, {1.0f, 0.0f, 0.0f}},
        {90.0f, 10.0f, 1.0f, {0.0f, 0.0f, 1.0f}},
        {-45.0f, 180.0f, 2.0f, {0.0f, 1.41421f, -1.41421f}},
    };
    for (Case c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.latitude << ", " << c.longitude);
        Ogre::Vector3 out(9, 9, 9);
        Ogre::Vector3& returned = SphericalToCartesian(out, c.latitude, c.longitude, c.radius);
        EXPECT_EQ(&out, &returned);
        ExpectVectorNear(c.expected, out);
    }
}

TEST(GeometryHelpers, YawAndPitchTurnPlusXIntoAHeading)
{
    ExpectVectorNear({0.0f, 1.0f, 0.0f}, YawPitchToDirection(kPi / 2, 0.0f));
    ExpectVectorNear({0.70711f, 0.0f, -0.70711f}, YawPitchToDirection(0.0f, kPi / 4));
    const float yaw = 0.7f, pitch = -0.3f;
    ExpectVectorNear({std::cos(yaw) * std::cos(pitch), std::sin(yaw) * std::cos(pitch), -std::sin(pitch)},
               YawPitchToDirection(yaw, pitch));
}

TEST(GeometryHelpers, EachThreadKeepsItsOwnHeading)
{
    const Ogre::Vector3& mine = YawPitchToDirection(0.0f, 0.0f);
    Ogre::Vector3 theirs;
    std::thread other([&theirs] { theirs = YawPitchToDirection(kPi / 2, 0.0f); });
    other.join();

    ExpectVectorNear({1.0f, 0.0f, 0.0f}, mine);
    ExpectVectorNear({0.0f, 1.0f, 0.0f}, theirs);
}

TEST(GeometryHelpers, DirectionsSplitIntoYawAndPitch)
{
    struct Case
    {
        Ogre::Vector3 direction;
        float yaw, pitch;
    };
    const Case cases[] = {
        {{1.0f, 0.0f, 0.0f}, kPi / 2, 0.0f},
        // The yaw is measured to the opposite of the horizontal part.
        {Ogre::Vector3(0.0f, 1.0f, 1.0f).normalisedCopy(), kPi, kPi / 4},
        {Ogre::Vector3(-1.0f, 0.0f, -1.0f).normalisedCopy(), -kPi / 2, -kPi / 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.direction);
        Ogre::Vector3 axis = Ogre::Vector3::UNIT_Z, reference = Ogre::Vector3::UNIT_Y;
        float yaw = 99.0f, pitch = 99.0f;
        DirectionToYawPitch(c.direction, axis, reference, yaw, pitch);
        // +pi and -pi are one heading.
        EXPECT_NEAR(c.yaw, c.yaw == kPi ? std::fabs(yaw) : yaw, 1e-5f);
        EXPECT_NEAR(c.pitch, pitch, 1e-5f);
        EXPECT_NEAR(0.0f, axis.dotProduct(Ogre::Vector3::UNIT_Z), 1e-5f) << "the pitch axis lies in the ground";
    }
}

TEST(GeometryHelpers, ADirectionAlongTheAxisIsStraightUpOrDown)
{
    const Ogre::Vector3 axisBefore(0.0f, 0.0f, 1.0f), referenceBefore(0.0f, 1.0f, 0.0f);
    for (const float sign : {1.0f, -1.0f})
    {
        Ogre::Vector3 axis = axisBefore, reference = referenceBefore;
        float yaw = 5.0f, pitch = 5.0f;
        DirectionToYawPitch(axisBefore * sign * 3.0f, axis, reference, yaw, pitch);
        EXPECT_EQ(0.0f, yaw);
        EXPECT_FLOAT_EQ(sign * Ogre::Math::HALF_PI, pitch);
        EXPECT_EQ(axisBefore, axis);
        EXPECT_EQ(referenceBefore, reference);
    }
}

TEST(GeometryHelpers, SignedAnglesTurnCounterClockwiseAboutZ)
{
    const Ogre::Vector3 x = Ogre::Vector3::UNIT_X, y = Ogre::Vector3::UNIT_Y;
    EXPECT_FLOAT_EQ(kPi / 2, SignedAngleBetween(x, y, true));
    EXPECT_FLOAT_EQ(-kPi / 2, SignedAngleBetween(y, x, true));
    EXPECT_FLOAT_EQ(kPi / 2, SignedAngleBetween(x, y, false));
    EXPECT_FLOAT_EQ(kPi / 2, SignedAngleBetween(y, x, false));
    EXPECT_FLOAT_EQ(kPi, SignedAngleBetween(x, -x, true));
    EXPECT_EQ(0.0f, SignedAngleBetween(Ogre::Vector3::ZERO, y, true));
}
