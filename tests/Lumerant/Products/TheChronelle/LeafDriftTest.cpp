// The drifting leaves on a bare scene: which leaf flies next, a flight that
// goes on unseen, and the straight path without offsets or noise.
#include "TheChronelle/Leaves/CLeafDrift.h"

#include <BaseApplication.h>
#include <HostTestTools.h>
#include <SceneHarness.h>

#include <OgreEntity.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using TheChronelle3D::CLeafDrift;

namespace
{
// The path from (0, 0, 0) to (100, 50, 0) and three leaves, each a cube
// under a node of its own under a carrier, leaf 1 with a shadow.
class LeavesScene : public BaseApplication
{
public:
    LeavesScene() : BaseApplication("en") {}

    bool createScene() override
    {
        Ogre::SceneNode* root = sceneManager->getRootSceneNode();
        root->createChildSceneNode("PathStart", Ogre::Vector3(0.0f, 0.0f, 0.0f));
        root->createChildSceneNode("PathEnd", Ogre::Vector3(100.0f, 50.0f, 0.0f));
        for (int leaf = 1; leaf <= 3; ++leaf)
        {
            const std::string number = std::to_string(leaf);
            Ogre::SceneNode* carrier = root->createChildSceneNode("carrier" + number);
            Ogre::SceneNode* node = carrier->createChildSceneNode("leaf" + number, Ogre::Vector3(0.0f, 0.0f, 2.0f));
            node->attachObject(sceneManager->createEntity("listik_" + number, Ogre::SceneManager::PT_CUBE));
            node->setInitialState();
        }
        Ogre::SceneNode* shadow = root->createChildSceneNode("shadow1");
        shadow->attachObject(sceneManager->createEntity("listik_shadow1", Ogre::SceneManager::PT_PLANE));
        shadow->setInitialState();
        return true;
    }
    void frameUpdate(bool, const Ogre::FrameEvent&) override {}
};

class LeafDriftTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnterTestWorkingFolder();
        m_Harness = std::make_unique<SceneHarness>(new LeavesScene());
        ASSERT_TRUE(m_Harness->Load());
    }

    // A drift of the first count leaves that launches at once, without offsets or noise.
    std::unique_ptr<CLeafDrift> Drift(int count)
    {
        Ogre::SceneManager* scene = m_Harness->App()->sceneManager;
        auto drift = std::make_unique<CLeafDrift>(scene->getSceneNode("PathStart"), scene->getSceneNode("PathEnd"));
        for (int leaf = 1; leaf <= count; ++leaf)
        {
            const std::string number = std::to_string(leaf);
            Ogre::Entity* shadow = leaf == 1 ? scene->getEntity("listik_shadow1") : nullptr;
            drift->AddLeaf(scene->getEntity("listik_" + number), shadow);
        }
        drift->nextLaunchTime = -1.0f;
        drift->minInterval = drift->maxInterval = -1.0f;
        drift->minSpeed = drift->maxSpeed = 1.0f;
        return drift;
    }

    // The leaves that fly, one whole flight each: launch, a flight of 20 s, landing.
    static std::vector<int> Flights(CLeafDrift& drift, int count)
    {
        std::vector<int> flown;
        for (int flight = 0; flight < count; ++flight)
        {
            drift.Update(0.0f, 0.0f, 0.0f, 0.0f);
            flown.push_back(drift.LeafInFlightIndex());
            drift.Update(20.0f, 0.0f, 0.0f, 0.0f);
            drift.Update(0.0f, 0.0f, 0.0f, 0.0f);
            EXPECT_EQ(-1, drift.LeafInFlightIndex()) << "landed after flight " << flight;
        }
        return flown;
    }

    std::unique_ptr<SceneHarness> m_Harness;
};
}

TEST_F(LeafDriftTest, TwoLeavesTakeTurnsAndThreeNeverRepeat)
{
    const std::unique_ptr<CLeafDrift> two = Drift(2);
    const std::vector<int> turns = Flights(*two, 8);
    for (std::size_t i = 1; i < turns.size(); ++i)
        EXPECT_NE(turns[i - 1], turns[i]) << i;
    EXPECT_TRUE(turns[0] == 0 || turns[0] == 1);

    const std::unique_ptr<CLeafDrift> three = Drift(3);
    const std::vector<int> flown = Flights(*three, 30);
    std::vector<int> count(3, 0);
    for (std::size_t i = 0; i < flown.size(); ++i)
    {
        ASSERT_GE(flown[i], 0);
        ++count[flown[i]];
        if (i > 0)
            EXPECT_NE(flown[i - 1], flown[i]) << i;
    }
    EXPECT_EQ((std::vector<int>{10, 10, 10}), count) << "each leaf as often";
}

TEST_F(LeafDriftTest, WithoutOffsetsOrNoiseALeafFollowsTheStraightPath)
{
    const std::unique_ptr<CLeafDrift> drift = Drift(1);
    drift->Update(0.0f, 0.0f, 0.0f, 0.0f);
    ASSERT_EQ(0, drift->LeafInFlightIndex());
    for (int step = 1; step <= 9; ++step)
    {
        drift->Update(1.0f, 0.0f, 0.0f, 0.0f); // a tenth of the path a second at speed 1
        const float progress = drift->Progress();
        EXPECT_NEAR(0.1f * step, progress, 1e-5f);
        const Ogre::Vector3 at = drift->Carrier(0)->getPosition();
        EXPECT_NEAR(100.0f * progress, at.x, 1e-3f) << step;
        EXPECT_NEAR(50.0f * progress, at.y, 1e-3f) << step;
        EXPECT_NEAR(0.0f, at.z, 1e-3f) << step;
    }
    // The leaf's own node keeps its pose on the carrier.
    EXPECT_EQ(Ogre::Vector3(0.0f, 0.0f, 2.0f), m_Harness->App()->sceneManager->getSceneNode("leaf1")->getPosition());
}

TEST_F(LeafDriftTest, AHiddenLeafFliesOnAndAShadowlessLeafFliesToo)
{
    const std::unique_ptr<CLeafDrift> drift = Drift(2);
    drift->Update(0.0f, 0.0f, 0.0f, 0.0f);
    const int leaf = drift->LeafInFlightIndex();
    ASSERT_GE(leaf, 0);
    drift->Update(2.0f, 0.0f, 0.0f, 0.0f);
    const Ogre::Vector3 before = drift->Carrier(leaf)->getPosition();

    drift->SetVisible(false);
    Ogre::SceneManager* scene = m_Harness->App()->sceneManager;
    for (const char* name : {"listik_1", "listik_2", "listik_shadow1"})
        EXPECT_FALSE(scene->getEntity(name)->getVisible()) << name;
    drift->Update(2.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_EQ(leaf, drift->LeafInFlightIndex());
    EXPECT_NEAR(0.4f, drift->Progress(), 1e-5f);
    EXPECT_NE(before, drift->Carrier(leaf)->getPosition()) << "the flight goes on unseen";

    drift->SetVisible(true);
    for (const char* name : {"listik_1", "listik_2", "listik_shadow1"})
        EXPECT_TRUE(scene->getEntity(name)->getVisible()) << name;
    // Both leaves, the one without a shadow too, fly whole flights.
    drift->Update(20.0f, 0.0f, 0.0f, 0.0f);
    drift->Update(0.0f, 0.0f, 0.0f, 0.0f);
    const std::vector<int> flown = Flights(*drift, 2);
    EXPECT_NE(flown[0], flown[1]);
}
