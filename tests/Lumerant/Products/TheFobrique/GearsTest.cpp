#include "TheFobrique/Gears/GearsModifier.h"

#include <CGlobalTimer.h>
#include <HeadlessSceneRoot.h>
#include <TuningControl.h>

#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreTimer.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using TheFobrique3D::GearsModifier;

namespace
{
// A wheel node tilted in the scene, its modifier on a tuning tree, and the
// engine clock stepping 1/100 s a frame.
class GearsTest : public ::testing::Test
{
protected:
    GearsTest() : m_Clock(&m_Timer)
    {
        m_Clock.fixedStep = 0.01f;
        m_Node = m_Root.GetSceneManager()->getRootSceneNode()->createChildSceneNode(
            "Cogwheel_01", Ogre::Vector3(1, 2, 3), Ogre::Quaternion(Ogre::Degree(30), Ogre::Vector3::UNIT_X));
        m_Node->setInitialState();
    }

    void Set(float angleSpeed, float stepInterval, float oscillator)
    {
        m_Tuning.SetParameter("Gears.Cogwheel_01.AngleSpeed", angleSpeed);
        m_Tuning.SetParameter("Gears.Cogwheel_01.StepInterval", stepInterval);
        m_Tuning.SetParameter("Gears.Cogwheel_01.Oscillator", oscillator);
        m_Gear.AddToTuning(&m_Tuning, "Gears.Cogwheel_01.");
    }

    // The wheel's turn about its own z axis from its rest pose, degrees,
    // after each of the frames.
    std::vector<float> Run(int frames)
    {
        std::vector<float> turns;
        for (int i = 0; i < frames; ++i)
        {
            m_Clock.Update();
            m_Gear.Modify(m_Node);
            turns.push_back(Turn());
        }
        return turns;
    }

    float Turn() const
    {
        const Ogre::Quaternion own = m_Rest.Inverse() * m_Node->getOrientation();
        const Ogre::Vector3 x = own * Ogre::Vector3::UNIT_X;
        EXPECT_NEAR(0.0f, x.z, 1e-5f);
        return Ogre::Radian(std::atan2(x.y, x.x)).valueDegrees();
    }

    HeadlessSceneRoot m_Root;
    Ogre::Timer m_Timer;
    CGlobalTimer m_Clock;
    TuningControl m_Tuning;
    Ogre::SceneNode* m_Node = nullptr;
    const Ogre::Quaternion m_Rest{Ogre::Degree(30), Ogre::Vector3::UNIT_X};
    GearsModifier m_Gear;
};

int Changes(const std::vector<float>& turns)
{
    int changes = 0;
    for (std::size_t i = 1; i < turns.size(); ++i)
        changes += std::fabs(turns[i] - turns[i - 1]) > 1e-3f;
    return changes;
}
}

TEST_F(GearsTest, TicksTurnBackwardsByIntervalTimesSpeed)
{
    const struct
    {
        float angleSpeed, interval;
        int ticks;
    } cases[] = {{6.0f, 1.0f, 2}, {30.0f, 0.2f, 12}};
    for (const auto& c : cases)
    {
        GearsModifier gear;
        m_Tuning.SetParameter("AngleSpeed", c.angleSpeed);
        m_Tuning.SetParameter("StepInterval", c.interval);
        gear.AddToTuning(&m_Tuning, "");
        std::vector<float> turns;
        for (int i = 0; i < 250; ++i)
        {
            m_Clock.Update();
            gear.Modify(m_Node);
            turns.push_back(Turn());
        }
        // Each tick turns -6 degrees; the position stays put between ticks.
        // 2.5 s: a tick one interval after the first frame, then one each interval.
        EXPECT_EQ(c.ticks, Changes(turns)) << c.interval;
        EXPECT_NEAR(-6.0f * c.ticks, turns.back(), 1e-2f) << c.interval;
        EXPECT_EQ(Ogre::Vector3(1, 2, 3), m_Node->getPosition());
    }
}

TEST_F(GearsTest, ALateFrameCatchesUpTheTicksItMissed)
{
    Set(30.0f, 0.2f, 0.0f);
    Run(10);
    const float before = m_Gear.GetAngle();
    m_Clock.SetTime(m_Clock.total + 1.0);
    m_Clock.Update();
    m_Gear.Modify(m_Node);
    const float ticks = std::round((m_Gear.GetAngle() - before) / Ogre::Degree(-6).valueRadians());
    EXPECT_GE(ticks, 4.0f);
    EXPECT_LE(ticks, 5.0f);
}

TEST_F(GearsTest, TheOscillatorSwingsToBothSidesAnIntervalApart)
{
    Set(360.0f, 0.5f, 1.0f);
    const std::vector<float> turns = Run(100);
    const auto [low, high] = std::minmax_element(turns.begin(), turns.end());
    EXPECT_NEAR(90.0f, *high, 0.5f);
    EXPECT_NEAR(-90.0f, *low, 0.5f);
    // Back to rest after each half interval.
    EXPECT_NEAR(0.0f, turns[49], 1e-2f);
    EXPECT_NEAR(0.0f, turns[24], 1e-2f);
}

TEST_F(GearsTest, WithoutAnIntervalTheWheelTurnsSmoothlyOrRestsAsAnOscillator)
{
    Set(10.0f, 0.0f, 0.0f);
    EXPECT_NEAR(-10.0f, Run(100).back(), 1e-2f);

    GearsModifier resting;
    m_Tuning.SetParameter("Oscillator", 1.0f);
    resting.AddToTuning(&m_Tuning, "");
    m_Clock.Update();
    resting.Modify(m_Node);
    EXPECT_NEAR(0.0f, Turn(), 1e-4f);
}
