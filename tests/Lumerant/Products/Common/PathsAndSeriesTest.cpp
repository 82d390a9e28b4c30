#include <Common/Astronomy/AstronomicalSeries.h>
#include <Common/Modifiers/CSplinePathMovementModifier.h>
#include <Common/WaterParticles/CWaterParticleEmitter.h>

#include <CGlobalTimer.h>
#include <HeadlessSceneRoot.h>
#include <SplineInterpolation.h>
#include <VectorExpectations.h>

#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreTimer.h>

#include <gtest/gtest.h>

#include <cmath>

TEST(AstronomicalSeriesTest, SiderealTimeAtTheEpochAndAlwaysWithinOneTurn)
{
    EXPECT_NEAR(280.46061837, GreenwichSiderealTime(2451545.0, 0.0), 1e-8);
    // A whole sidereal day later the same angle again; a day earlier as well.
    const double siderealDay = 1.0 / 1.0027379093508055;
    EXPECT_NEAR(280.46061837, GreenwichSiderealTime(2451545.0 + siderealDay, 0.0), 1e-6);
    EXPECT_NEAR(280.46061837, GreenwichSiderealTime(2451545.0 - siderealDay, 0.0), 1e-6);
    for (double jd : {0.0, 2400000.5, 2451545.25, 2460000.75, -1.0e6})
    {
        const double t = (jd - 2451545.0) / 36525.0;
        const double degrees = GreenwichSiderealTime(jd, t);
        EXPECT_GE(degrees, 0.0) << jd;
        EXPECT_LT(degrees, 360.0) << jd;
    }
    EXPECT_EQ(0.0, GreenwichSiderealTime(1e22, 0.0));
}

TEST(AstronomicalSeriesTest, PeriodicTermsAddInDoublePrecision)
{
    EXPECT_EQ(0.0, SumPeriodicTerms(nullptr, 0, 5.0));
    const double terms[] = {2.0, 0.0, 0.0, 3.0, 1.0, 0.5, -1.0, M_PI, 2.0};
    const double t = 0.75;
    const double expected = 2.0 + 3.0 * std::cos(1.0 + 0.5 * t) - std::cos(M_PI + 2.0 * t);
    EXPECT_DOUBLE_EQ(expected, SumPeriodicTerms(terms, 3, t));
    EXPECT_DOUBLE_EQ(2.0, SumPeriodicTerms(terms, 1, t));
}

class SplinePathModifierTest : public ::testing::Test
{
protected:
    SplinePathModifierTest()
        : m_Clock(&m_Timer)
    {
        m_Clock.fixedStep = 1.0f;
    }

    HeadlessSceneRoot m_Root;
    Ogre::Timer m_Timer;
    CGlobalTimer m_Clock;
};

TEST_F(SplinePathModifierTest, FollowsThePathFacingAlongItAndStopsAtItsEnd)
{
    CSplinePathMovementModifier modifier;
    modifier.m_Speed = 10.0f;
    for (const Ogre::Vector3& point : {Ogre::Vector3(0, 0, 5), Ogre::Vector3(100, 0, 5), Ogre::Vector3(200, 0, 5)})
        modifier.GetPath().AddPoint(point, false);
    Ogre::SceneNode* node = m_Root.GetSceneManager()->getRootSceneNode()->createChildSceneNode();

    m_Clock.Update();
    modifier.Modify(node);
    EXPECT_FALSE(modifier.IsFinished());
    EXPECT_NEAR(10.0f, node->getPosition().x, 0.5f);
    EXPECT_NEAR(5.0f, node->getPosition().z, 1e-4f);
    // X along the path (+X), Z up.
    ExpectVectorNear(Ogre::Vector3::UNIT_X, node->getOrientation() * Ogre::Vector3::UNIT_X, 1e-3f);
    ExpectVectorNear(Ogre::Vector3::UNIT_Z, node->getOrientation() * Ogre::Vector3::UNIT_Z, 1e-3f);

    for (int second = 2; second <= 19; ++second)
    {
        m_Clock.Update();
        modifier.Modify(node);
    }
    EXPECT_FALSE(modifier.IsFinished());
    const Ogre::Vector3 last = node->getPosition();
    EXPECT_NEAR(190.0f, last.x, 1.0f);
    m_Clock.Update();
    modifier.Modify(node);
    EXPECT_TRUE(modifier.IsFinished());
    EXPECT_EQ(last, node->getPosition());
    // No loop back to the start.
    m_Clock.Update();
    modifier.Modify(node);
    EXPECT_TRUE(modifier.IsFinished());
    EXPECT_EQ(last, node->getPosition());
    EXPECT_EQ("CSplinePathMovementModifier", modifier.GetName());
}

TEST(EmitterPathTest, CatmullRomThroughTheEmitterPointsWithClampedEnds)
{
    CWaterParticleEmitter emitter;
    Ogre::Vector3 out(7, 7, 7);
    emitter.GetSplinePoint(0, 0.5f, out);
    EXPECT_EQ(Ogre::Vector3(7, 7, 7), out);

    emitter.AddPoint(Ogre::Vector3(0, 0, 0));
    EXPECT_EQ(0, emitter.GetPath().segmentCount);
    emitter.GetSplinePoint(0, 0.5f, out);
    EXPECT_EQ(Ogre::Vector3(7, 7, 7), out);

    // Two points: the straight curve between them, through both.
    emitter.AddPoint(Ogre::Vector3(10, 0, 0));
    emitter.GetSplinePoint(0, 0.0f, out);
    ExpectVectorNear(Ogre::Vector3(0, 0, 0), out);
    emitter.GetSplinePoint(0, 1.0f, out);
    ExpectVectorNear(Ogre::Vector3(10, 0, 0), out);
    emitter.GetSplinePoint(0, 0.5f, out);
    ExpectVectorNear(Ogre::Vector3(5, 0, 0), out);

    const Ogre::Vector3 points[] = {{0, 0, 0}, {10, 0, 0}, {20, 10, 0}, {20, 20, 5}};
    emitter.AddPoint(points[2]);
    emitter.AddPoint(points[3]);
    ASSERT_EQ(3, emitter.GetPath().segmentCount);
    for (int segment = 0; segment < 3; ++segment)
    {
        SCOPED_TRACE(segment);
        emitter.GetSplinePoint(segment, 0.0f, out);
        ExpectVectorNear(points[segment], out);
        emitter.GetSplinePoint(segment, 1.0f, out);
        ExpectVectorNear(points[segment + 1], out);
    }
    // The first segment uses its start point twice, the last its end point.
    Ogre::Vector3 expected;
    CatmullRomInterpolate(expected, points[0], points[0], points[1], points[2], 0.25);
    emitter.GetSplinePoint(0, 0.25f, out);
    ExpectVectorNear(expected, out);
    CatmullRomInterpolate(expected, points[1], points[2], points[3], points[3], 0.25);
    emitter.GetSplinePoint(2, 0.25f, out);
    ExpectVectorNear(expected, out);

    out = Ogre::Vector3(7, 7, 7);
    emitter.GetSplinePoint(3, 0.5f, out);
    emitter.GetSplinePoint(-1, 0.5f, out);
    EXPECT_EQ(Ogre::Vector3(7, 7, 7), out);
}
