#include <CFader.h>
#include <CGlobalTimer.h>

#include <EngineTestRoot.h>

#include <OgreDefaultHardwareBufferManager.h>
#include <OgreMaterialManager.h>
#include <OgreRectangle2D.h>
#include <OgreRoot.h>
#include <OgreTechnique.h>
#include <OgreTimer.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{
// A fader on a root without render system: the overlay's buffers live in
// memory and the fader material (without programs) takes the alpha through
// its texture unit.
class FaderTest : public ::testing::Test
{
protected:
    FaderTest()
    {
        Ogre::MaterialManager::getSingleton().initialise();
        Ogre::MaterialPtr material = Ogre::MaterialManager::getSingleton().create("Materials/Fader", "General");
        material->getTechnique(0)->getPass(0)->createTextureUnitState();
        m_SceneManager = Ogre::Root::getSingleton().createSceneManager("DefaultSceneManager");
        m_Fader.reset(new CFader(m_SceneManager));
        m_Fader->onBlack = [this]() { ++m_BlackCalls; };
    }

    // One frame of the given engine time.
    void Step(float seconds)
    {
        m_Clock.delta = seconds;
        m_Fader->Update();
    }

    float Alpha()
    {
        return m_Fader->material->getTechnique(0)->getPass(0)->getTextureUnitState(0)->getAlphaBlendMode().alphaArg1;
    }

    EngineTestRoot m_Root;
    Ogre::DefaultHardwareBufferManager m_Buffers;
    Ogre::Timer m_EngineTimer;
    CGlobalTimer m_Clock{&m_EngineTimer};
    Ogre::SceneManager* m_SceneManager = nullptr;
    std::unique_ptr<CFader> m_Fader;
    int m_BlackCalls = 0;
};
}

TEST_F(FaderTest, RunsToBlackInSixTenthsOfASecondAndBackAlongACosine)
{
    EXPECT_FALSE(m_Fader->overlay->getVisible());
    m_Fader->Start();
    EXPECT_TRUE(m_Fader->IsAnimating());
    EXPECT_TRUE(m_Fader->overlay->getVisible());

    Step(0.3f);
    EXPECT_NEAR(0.5f, m_Fader->progress, 1e-5f);
    EXPECT_NEAR(1.0f - std::cos(0.5f * 1.5707964f), Alpha(), 1e-5f);
    EXPECT_EQ(0, m_BlackCalls);

    Step(0.3f);
    EXPECT_EQ(1, m_BlackCalls);
    EXPECT_TRUE(m_Fader->reachedBlack);
    EXPECT_NEAR(1.0f, Alpha(), 1e-5f);

    Step(0.3f);
    Step(0.3f);
    EXPECT_EQ(1, m_BlackCalls);
    EXPECT_FALSE(m_Fader->IsAnimating());
    EXPECT_FALSE(m_Fader->overlay->getVisible());
    EXPECT_NEAR(0.0f, Alpha(), 1e-5f);
}

TEST_F(FaderTest, LongFrameReachesBlackAtOnceAndCallsBackOnce)
{
    m_Fader->Start();
    Step(5.0f);
    EXPECT_EQ(1.0f, m_Fader->progress);
    EXPECT_EQ(1, m_BlackCalls);
    Step(5.0f);
    EXPECT_EQ(1, m_BlackCalls);
    EXPECT_FALSE(m_Fader->IsAnimating());
}

TEST_F(FaderTest, RestartOnTheWayBackBeginsAgainFromTransparent)
{
    m_Fader->Start();
    Step(0.6f);
    Step(0.2f);
    ASSERT_FALSE(m_Fader->towardsBlack);
    m_Fader->Start();
    EXPECT_EQ(0.0f, m_Fader->progress);
    EXPECT_TRUE(m_Fader->towardsBlack);
    Step(0.6f);
    EXPECT_EQ(2, m_BlackCalls);
}

TEST_F(FaderTest, ClockSpeedScalesTheFadeAndAnIdleFaderStaysPut)
{
    Step(1.0f);
    EXPECT_EQ(0.0f, m_Fader->progress);
    m_Fader->clock.speed = 0.5f;
    m_Fader->Start();
    Step(0.6f);
    EXPECT_NEAR(0.5f, m_Fader->progress, 1e-5f);
    EXPECT_FALSE(m_Fader->HasMovingObjects());
}
