// The leaf stream on the Petalune garden's scene manager and tuning tree:
// when leaves start, what they keep, how the pool grows.
#include "GardenScene.h"

#include "Garden/Petalune/CLeavesFlow.h"
#include "Garden/Petalune/PetaluneWallpaper.h"

#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
const char* const kPrefix = "TestFlow";

class LeavesFlowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Harness = LoadGarden(MadeAsHostDoes<PetaluneWallpaper, Petalune>(), PetaluneWallpaper::kValuesFile);
        ASSERT_TRUE(m_Harness);
        m_Garden = dynamic_cast<Petalune*>(m_Harness->App());
        m_Flow = std::make_unique<Garden::CLeavesFlow>(m_Garden->sceneManager);
        m_Flow->AddToTuning(&m_Garden->tuning, kPrefix);
        m_Flow->templates.push_back(m_Garden->sceneManager->getSceneNode("Leaf_Tessaline01"));
        // A long path: at the default 50 units a second no leaf arrives in these tests.
        m_Flow->SetPath({0, 0, 0}, {100, 0, 0}, {0, 100000, 0});
    }

    void Set(const std::string& parameter, float value)
    {
        m_Garden->tuning.SetParameter(std::string(kPrefix) + "." + parameter, value);
    }

    size_t Active() const
    {
        const auto& leaves = m_Flow->GetLeaves();
        return static_cast<size_t>(std::count_if(leaves.begin(), leaves.end(), [](const auto& l) { return l.active; }));
    }

    std::unique_ptr<SceneHarness> m_Harness;
    Petalune* m_Garden = nullptr;
    std::unique_ptr<Garden::CLeavesFlow> m_Flow;
};
}

TEST_F(LeavesFlowTest, LeavesStartWhenTheStreamHasRunTheirIntervalNeverBefore)
{
    const struct
    {
        float streamTime;
        size_t active;
        float emittedTime;
    } steps[] = {{0.4f, 0, 0.0f}, {0.8f, 0, 0.0f}, {1.2f, 1, 1.0f}, {1.6f, 1, 1.0f}, {2.0f, 2, 2.0f}, {2.4f, 2, 2.0f}};
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.streamTime);
        m_Flow->Update(0.4f);
        EXPECT_NEAR(step.streamTime, m_Flow->GetStreamTime(), 1e-5f);
        EXPECT_EQ(step.active, Active());
        EXPECT_NEAR(step.emittedTime, m_Flow->GetEmittedTime(), 1e-5f);
    }
}

TEST_F(LeavesFlowTest, ARateOfZeroStartsNothing)
{
    Set("LeavesPerSecond", 0.0f);
    for (int i = 0; i < 10; ++i)
        m_Flow->Update(1.0f);
    EXPECT_TRUE(m_Flow->GetLeaves().empty());
}

TEST_F(LeavesFlowTest, ALeafWithoutAPathGoesIdleInItsFirstUpdate)
{
    m_Flow->SetPath({5, 5, 5}, {5, 5, 5}, {5, 5, 5});
    m_Flow->Update(1.0f);
    ASSERT_EQ(100u, m_Flow->GetLeaves().size());
    EXPECT_EQ(0u, Active());
    ASSERT_TRUE(m_Flow->GetLeaves().front().node);
    EXPECT_FALSE(m_Flow->GetLeaves().front().node->getAttachedObject(0)->getVisible());
}

TEST_F(LeavesFlowTest, ANewSizeReachesOnlyLeavesStartedAfterIt)
{
    Set("Scale", 2.0f);
    m_Flow->Update(1.0f);
    Set("Scale", 3.0f);
    m_Flow->Update(1.0f);
    ASSERT_EQ(2u, Active());
    EXPECT_EQ(Ogre::Vector3(2.0f), m_Flow->GetLeaves()[0].node->getScale());
    EXPECT_EQ(Ogre::Vector3(3.0f), m_Flow->GetLeaves()[1].node->getScale());
    EXPECT_NE(m_Flow->GetLeaves()[0].node, m_Flow->GetLeaves()[1].node) << "a clone per leaf";
}

TEST_F(LeavesFlowTest, ThePoolGrowsByDoublingFromAHundred)
{
    Set("LeavesPerSecond", 100.0f);
    m_Flow->Update(1.0f);
    EXPECT_EQ(100u, m_Flow->GetLeaves().size());
    m_Flow->Update(0.5f);
    EXPECT_EQ(200u, m_Flow->GetLeaves().size());
    EXPECT_EQ(150u, Active());
}
