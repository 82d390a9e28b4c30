#include "FrameworkScene.h"

#include <Common/Clock/ClockHands.h>
#include <Common/Sky/FallingStar.h>
#include <Common/States/SnowStates.h>

#include <CGlobalTimer.h>
#include <HeadlessSceneRoot.h>
#include <Rand15.h>
#include <RandomGenerators.h>
#include <ScopedEnvironment.h>
#include <TestMesh.h>
#include <VectorExpectations.h>

#include <OgreEntity.h>
#include <OgreMath.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreTimer.h>

#include <gtest/gtest.h>

#include <cmath>
#include <set>

class SkyAndWeatherTest : public ::testing::Test
{
protected:
    explicit SkyAndWeatherTest(float step = 0.5f)
        : m_Clock(&m_Timer)
    {
        m_Clock.fixedStep = step;
        SharedRandom().seed(5);
        SeedRand15(5);
    }

    HeadlessSceneRoot m_Root;
    Ogre::Timer m_Timer;
    CGlobalTimer m_Clock;
    TuningControl m_Tuning;
};

TEST_F(SkyAndWeatherTest, TheSnowfallRateFollowsTheBlendOfTheTwoStates)
{
    m_Tuning.SetParameter("States.TransitionTime", 10.0f);
    std::vector<float> amounts;
    SnowStates snow;
    snow.Create(&m_Tuning, [&](float amount) { amounts.push_back(amount); }, nullptr);
    ASSERT_EQ(1u, amounts.size()) << "the first state is told at once";
    EXPECT_EQ(amounts[0] == 1.0f ? 500 : 0, snow.GetRate());
    // A hold of 10 s, then half of the 10 s transition.
    for (int frame = 0; frame < 30; ++frame)
    {
        m_Clock.Update();
        snow.Update();
    }
    EXPECT_EQ(0.5f, snow.GetSnowAmount());
    EXPECT_EQ(250, snow.GetRate());
    m_Tuning.SetParameter("Snowfall.NumParticlesPerSecondSnow", 301.0f);
    EXPECT_EQ(150, snow.GetRate()) << "trunc(150.5)";
}

TEST_F(SkyAndWeatherTest, WithoutValuesTheStatesLastTwentySecondsAndTheFirstTen)
{
    std::vector<int> rates;
    SnowStates snow;
    snow.rateDivisor = 2.0f;
    snow.Create(&m_Tuning, nullptr, [&](int rate) { rates.push_back(rate); });
    for (const CStateController::State& state : snow.GetController().GetStates())
        EXPECT_EQ(20.0f, state.holdTime) << state.name;
    std::vector<float> changes;
    int state = snow.GetController().GetCurrentStateIndex();
    for (int frame = 1; frame <= 80; ++frame)
    {
        m_Clock.Update();
        snow.Update();
        if (snow.GetController().GetCurrentStateIndex() != state)
        {
            state = snow.GetController().GetCurrentStateIndex();
            changes.push_back(0.5f * static_cast<float>(frame));
        }
    }
    ASSERT_EQ(2u, changes.size());
    EXPECT_NEAR(10.0f, changes[0], 0.51f);
    EXPECT_NEAR(20.0f, changes[1] - changes[0], 0.51f);
    EXPECT_EQ(snow.GetSnowAmount() == 1.0f ? 250 : 0, rates.back()) << "500 over the divisor 2";
}

class FallingStarTest : public SkyAndWeatherTest
{
protected:
    FallingStarTest()
        : SkyAndWeatherTest(1.0f / 30.0f)
    {
        m_Star = m_Root.GetSceneManager()->getRootSceneNode()->createChildSceneNode("Dummy_FallingStar01");
        MakeTestMesh("Streak", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{{}, {0, 1, 2}}});
        m_Star->createChildSceneNode()->attachObject(m_Root.GetSceneManager()->createEntity("Streak01", "Streak"));
    }

    void Frame()
    {
        m_Clock.Update();
        m_Stars.Update();
    }

    Ogre::SceneNode* m_Star = nullptr;
    FallingStar m_Stars;
};

TEST_F(FallingStarTest, AStarFliesAboutASecondAndWithoutPausesTheNextComesTheFrameAfter)
{
    for (const char* bound : {"FallingStar.TimeBetweenStarsMin", "FallingStar.TimeBetweenStarsMax"})
        m_Tuning.SetParameter(bound, 0.0f);
    m_Tuning.SetParameter("FallingStar.AngleDispersionMin", 10.0f);
    m_Tuning.SetParameter("FallingStar.AngleDispersionMax", 10.0f);
    m_Stars.Create(m_Root.GetSceneManager(), &m_Tuning);
    EXPECT_FLOAT_EQ(-2.0f, m_Tuning.GetParameter("FallingStar.Speed", 0.0f).Value);
    EXPECT_FALSE(m_Stars.IsFlying());

    std::set<int> tilts;
    int frame = 0;
    for (int star = 0; star < 8; ++star)
    {
        Frame();
        ++frame;
        ASSERT_TRUE(m_Stars.IsFlying()) << "star " << star << ": the frame after the last one";
        EXPECT_TRUE(m_Root.GetSceneManager()->getEntity("Streak01")->isVisible());
        const Ogre::Quaternion tilt = m_Star->getInitialOrientation();
        Ogre::Radian angle;
        Ogre::Vector3 axis;
        tilt.ToAngleAxis(angle, axis);
        tilts.insert(static_cast<int>(std::lround(angle.valueDegrees() * axis.z)));
        const int start = frame;
        // The star turns about its own X axis from the tilted pose.
        Frame();
        ++frame;
        const Ogre::Quaternion turned(Ogre::Radian(m_Stars.GetRotation().m_Angle), Ogre::Vector3::UNIT_X);
        EXPECT_NE(0.0f, m_Stars.GetRotation().m_Angle);
        ExpectVectorNear((tilt * turned) * Ogre::Vector3::UNIT_Y, m_Star->getOrientation() * Ogre::Vector3::UNIT_Y, 1e-4f);
        while (m_Stars.IsFlying())
        {
            Frame();
            ++frame;
        }
        EXPECT_NEAR(1.05f, static_cast<float>(frame - start) / 30.0f, 0.05f);
        EXPECT_FALSE(m_Root.GetSceneManager()->getEntity("Streak01")->isVisible());
    }
    EXPECT_EQ((std::set<int>{-10, 10}), tilts);
}

TEST_F(FallingStarTest, AStoppedStarNeverEndsItsFlightAndASceneWithoutTheNodeHasNone)
{
    m_Tuning.SetParameter("FallingStar.Speed", 0.0f);
    m_Stars.Create(m_Root.GetSceneManager(), &m_Tuning);
    for (int frame = 0; frame < 90; ++frame)
        Frame();
    EXPECT_TRUE(m_Stars.IsFlying());
    EXPECT_EQ(0.0f, m_Stars.GetRotation().m_Angle);

    m_Root.GetSceneManager()->destroySceneNode(static_cast<Ogre::SceneNode*>(m_Star->getChild(0)));
    m_Root.GetSceneManager()->destroySceneNode(m_Star);
    FallingStar none;
    none.Create(m_Root.GetSceneManager(), &m_Tuning);
    none.Update();
    EXPECT_EQ(nullptr, none.GetNode());
}

TEST(ClockHandsTest, TheHandsShowTheScenesLocalTimeFromTheirPoseAtMidnight)
{
    ScopedEnvironment zone;
    zone.Set("TZ", "UTC");
    EnterTestWorkingFolder();
    FrameworkScene* scene = new FrameworkScene();
    SceneHarnessOptions options = FrameworkOptions();
    options.date = UtcTime(2026, 3, 1, 15, 45, 30);
    SceneHarness harness(scene, options);
    ASSERT_TRUE(harness.Load());

    Ogre::SceneManager* manager = scene->sceneManager;
    MakeTestMesh("Hand", {{0, 0, 0}, {1, 0, 0}, {0, 10, 0}}, {{{}, {0, 1, 2}}});
    const Ogre::Quaternion pose(Ogre::Degree(30.0f), Ogre::Vector3::UNIT_X);
    for (const char* name : {"Clock_Arrow_hour01", "Clock_Arrow_min01", "Clock_Arrow_minute_B"})
    {
        Ogre::SceneNode* node = manager->getRootSceneNode()->createChildSceneNode(std::string(name) + "_node");
        node->setOrientation(pose);
        node->attachObject(manager->createEntity(name, "Hand"));
    }
    ClockHands hands;
    hands.Create(manager);
    ASSERT_EQ(1u, hands.GetHourHands().size());
    ASSERT_EQ(2u, hands.GetMinuteHands().size());

    const struct
    {
        std::chrono::system_clock::time_point date;
        float hourDegrees;
        float minuteDegrees;
    } cases[] = {{UtcTime(2026, 3, 1, 15, 45, 30), 472.5f, 273.0f}, {UtcTime(2026, 3, 1, 3, 30, 0), 105.0f, 180.0f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.hourDegrees);
        harness.SetDate(c.date);
        harness.Frame();
        hands.Update(scene->localTime);
        EXPECT_NEAR(Ogre::Degree(c.hourDegrees).valueRadians(), ClockHands::HourAngle(scene->localTime), 1e-5f);
        EXPECT_NEAR(Ogre::Degree(c.minuteDegrees).valueRadians(), ClockHands::MinuteAngle(scene->localTime), 1e-5f);
        // Where a hand points (its local +Y) after the turn from its pose.
        const auto pointing = [&](float degrees) {
            return pose * Ogre::Quaternion(Ogre::Degree(degrees), Ogre::Vector3::NEGATIVE_UNIT_Z) * Ogre::Vector3::UNIT_Y;
        };
        ExpectVectorNear(pointing(c.hourDegrees), hands.GetHourHands()[0]->getOrientation() * Ogre::Vector3::UNIT_Y, 1e-4f);
        for (Ogre::SceneNode* hand : hands.GetMinuteHands())
            ExpectVectorNear(pointing(c.minuteDegrees), hand->getOrientation() * Ogre::Vector3::UNIT_Y, 1e-4f);
    }
    EXPECT_FLOAT_EQ(1.8325957f, ClockHands::HourAngle(scene->localTime));
    EXPECT_FLOAT_EQ(Ogre::Math::PI, ClockHands::MinuteAngle(scene->localTime));
}
