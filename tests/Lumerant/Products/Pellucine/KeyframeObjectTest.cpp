#include "FacesScene.h"

#include "Pellucine/Panels/Object.h"

#include <CGlobalTimer.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using Pellucine3D::Object;

namespace
{
// The kit's flap turns half a turn about X in 0.4 s, a turn of pi t^2 at t of its length.
const float kFlapLength = 0.4f;

void KeyframeObjectAdvanceEngineClock(float seconds)
{
    CGlobalTimer& timer = CGlobalTimer::getSingleton();
    timer.SetTime(timer.total + seconds);
}

// The flap's turn about X from the file's pose, radians.
float FlapTurn(Ogre::SceneNode* node)
{
    const Ogre::Vector3 up = node->getOrientation() * Ogre::Vector3::UNIT_Z;
    return std::atan2(up.y < 0.0f ? -up.y : up.y, up.z);
}

class KeyframeObjectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Scene = new FacesScene({"Pellucine_Flip.SSS"});
        m_Harness = LoadFaces(m_Scene);
        ASSERT_TRUE(m_Harness);
        m_Flap = m_Scene->Node("Flip_hour_02");
    }

    FacesScene* m_Scene = nullptr;
    std::unique_ptr<SceneHarness> m_Harness;
    Ogre::SceneNode* m_Flap = nullptr;
};
}

TEST_F(KeyframeObjectTest, ANodeWithoutAnimationHasLengthZeroAndNeverMoves)
{
    Ogre::SceneNode* mount = m_Scene->Node("Flip_hour_mount01");
    const Ogre::Vector3 rest = mount->getPosition();
    Object object(mount, m_Scene->sceneManager);
    EXPECT_EQ(object.Length(), 0.0f);
    EXPECT_EQ(object.FirstObject(), mount->getAttachedObject(0));
    object.StartPlay();
    KeyframeObjectAdvanceEngineClock(0.3f);
    object.Update();
    EXPECT_EQ(mount->getPosition(), rest);
    EXPECT_EQ(mount->getOrientation(), Ogre::Quaternion::IDENTITY);

    Object flap(m_Flap, nullptr);
    EXPECT_FLOAT_EQ(flap.Length(), kFlapLength) << "a null scene manager is the engine's first";
}

TEST_F(KeyframeObjectTest, OneOrNoPlayLeftPlaysOnceAndANegativeCountLoops)
{
    for (const auto& [playsLeft, playingAfterAWhile] : {std::pair{1, false}, std::pair{0, false}, std::pair{-1, true}})
    {
        SCOPED_TRACE(playsLeft);
        Object object(m_Flap, m_Scene->sceneManager);
        object.StartPlay();
        object.m_PlaysLeft = playsLeft;
        KeyframeObjectAdvanceEngineClock(0.1f);
        object.Update();
        EXPECT_NEAR(FlapTurn(m_Flap), Ogre::Math::PI / 16.0f, 1e-4f) << "a quarter into the turn";
        for (int step = 0; step < 4; ++step)
        {
            KeyframeObjectAdvanceEngineClock(0.1f);
            object.Update();
        }
        EXPECT_EQ(object.IsPlaying(), playingAfterAWhile);
        if (playingAfterAWhile)
            EXPECT_NEAR(FlapTurn(m_Flap), Ogre::Math::PI / 16.0f, 1e-3f) << "the loop starts again from 0";
        else
            EXPECT_NEAR(FlapTurn(m_Flap), Ogre::Math::PI, 1e-3f);
    }
}

TEST_F(KeyframeObjectTest, AFramePastTheEndStopsOnTheEndPose)
{
    Object object(m_Flap, m_Scene->sceneManager);
    object.StartPlay();
    KeyframeObjectAdvanceEngineClock(5.0f);
    object.Update();
    EXPECT_FALSE(object.IsPlaying());
    EXPECT_NEAR(FlapTurn(m_Flap), Ogre::Math::PI, 1e-4f);
    EXPECT_NEAR(m_Flap->getPosition().y, -2.0f, 1e-4f);

    // Not playing: the node stays where it is.
    m_Flap->resetToInitialState();
    KeyframeObjectAdvanceEngineClock(0.1f);
    object.Update();
    EXPECT_NEAR(FlapTurn(m_Flap), 0.0f, 1e-4f);
}

TEST_F(KeyframeObjectTest, ALoopThatEndsWhereItStartsHoldsThatPose)
{
    Object object(m_Flap, m_Scene->sceneManager);
    object.StartPlay();
    object.m_PlaysLeft = -1;
    object.m_LoopStart = object.m_EndTime = kFlapLength / 2.0f;
    for (int step = 0; step < 3; ++step)
    {
        KeyframeObjectAdvanceEngineClock(0.3f);
        object.Update();
        EXPECT_TRUE(object.IsPlaying());
        EXPECT_NEAR(FlapTurn(m_Flap), Ogre::Math::PI / 4.0f, 1e-4f) << "the pose of the loop's only time";
        EXPECT_FALSE(m_Flap->getPosition().isNaN());
    }
}
