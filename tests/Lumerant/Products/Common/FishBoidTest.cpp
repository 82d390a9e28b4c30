#include <Common/Fish/CFishBoid.h>

#include <BoidArea.h>
#include <CGlobalTimer.h>
#include <HeadlessSceneRoot.h>
#include <RandomGenerators.h>

#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreTimer.h>

#include <gtest/gtest.h>

class FishBoidTest : public ::testing::Test
{
protected:
    FishBoidTest()
        : m_Clock(&m_Timer)
        , m_Area(m_Root.GetSceneManager())
    {
        m_Clock.fixedStep = 0.1f;
        SharedRandom().seed(11);
    }

    Ogre::SceneNode* NewNode() { return m_Root.GetSceneManager()->getRootSceneNode()->createChildSceneNode(); }

    HeadlessSceneRoot m_Root;
    Ogre::Timer m_Timer;
    CGlobalTimer m_Clock;
    BoidArea m_Area;
};

TEST_F(FishBoidTest, WithoutNoiseItSwimsAsABoidThatNeverBanks)
{
    CFishBoid fish(nullptr, NewNode(), m_Area);
    fish.SetSpeedNoise(2.0f, 0.0f);
    Boid plain(nullptr, NewNode(), m_Area);
    plain.m_Position = fish.m_Position;
    plain.m_Direction = plain.m_PreviousDirection = fish.m_Direction;
    EXPECT_EQ(0.0f, fish.m_MaxBankAngle);
    EXPECT_EQ(0.0f, fish.m_BankStrength);
    for (int step = 0; step < 50; ++step)
    {
        m_Clock.Update();
        fish.Update(0.1f);
        plain.Update(0.1f);
    }
    EXPECT_EQ(plain.m_Position, fish.m_Position);
    EXPECT_EQ(plain.m_Direction, fish.m_Direction);
    EXPECT_EQ(0.0f, fish.m_BankAngle);
    EXPECT_EQ(100.0f, fish.m_Speed);
}

TEST_F(FishBoidTest, StrongNoiseStopsAFishButNeverTurnsItBack)
{
    CFishBoid fish(nullptr, NewNode(), m_Area);
    fish.m_Speed = 10.0f;
    fish.SetSpeedNoise(0.5f, 1000.0f);
    int stopped = 0;
    float fastest = 0.0f;
    for (int step = 0; step < 400; ++step)
    {
        m_Clock.Update();
        const Ogre::Vector3 before = fish.m_Position;
        fish.Update(0.1f);
        const Ogre::Vector3 moved = fish.m_Position - before;
        ASSERT_GE(moved.dotProduct(fish.m_Direction), -1e-3f) << "step " << step;
        stopped += moved.length() < 1e-4f ? 1 : 0;
        fastest = std::max(fastest, moved.length() / 0.1f);
        ASSERT_EQ(10.0f, fish.m_Speed);
    }
    EXPECT_GT(stopped, 0);
    EXPECT_GT(fastest, 100.0f);
    EXPECT_NEAR(0.5f * 40.0f, fish.GetNoiseTime(), 1e-3f);
}

TEST_F(FishBoidTest, TwoFishGetTheirOwnSpeedCurves)
{
    CFishBoid first(nullptr, NewNode(), m_Area);
    CFishBoid second(nullptr, NewNode(), m_Area);
    EXPECT_NE(first.GetNoiseOffset(), second.GetNoiseOffset());
    for (CFishBoid* fish : {&first, &second})
    {
        EXPECT_GE(fish->GetNoiseOffset(), -10000.0f);
        EXPECT_LT(fish->GetNoiseOffset(), 10000.0f);
    }
}
