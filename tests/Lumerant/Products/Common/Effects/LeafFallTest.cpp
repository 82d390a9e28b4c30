#include <Common/Effects/LeafFall/Leaf.h>
#include <Common/Effects/LeafFall/LeafFall.h>

#include <HeadlessSceneRoot.h>
#include <Rand15.h>
#include <RandomGenerators.h>
#include <TestMesh.h>
#include <TuningControl.h>

#include <OgreEntity.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace
{
const char* const kPrefix = "Leaffalls.Oak.";

// A leaf fall over one leaf model ("Leaf_Oak1", a small triangle) and, unless
// told otherwise, one area node 100 above the ground.
class LeafFallTest : public ::testing::Test
{
protected:
    LeafFallTest()
    {
        SharedRandom().seed(1);
        SeedRand15(1);
        Ogre::SceneManager* scene = m_Root.GetSceneManager();
        MakeTestMesh("LeafMesh", {}, {{{Ogre::Vector3::ZERO, Ogre::Vector3::UNIT_X, Ogre::Vector3::UNIT_Y}, {0, 1, 2}}});
        Ogre::SceneNode* model = scene->getRootSceneNode()->createChildSceneNode("Leaf_Oak1", Ogre::Vector3(5, 5, 50));
        model->attachObject(scene->createEntity("Leaf_Oak1", "LeafMesh"));
        m_Fall.leafModels.push_back(scene->getEntity("Leaf_Oak1"));
        m_Area = scene->getRootSceneNode()->createChildSceneNode("Leaffall_Oak1", Ogre::Vector3(0, 0, 100));
    }

    void Link(std::initializer_list<std::pair<const char*, float>> values)
    {
        for (const auto& [name, value] : values)
            m_Tuning.SetParameter(kPrefix + std::string(name), value);
        m_Fall.AddToTuning(&m_Tuning, kPrefix);
    }
    int Flying() const
    {
        return static_cast<int>(std::count_if(m_Fall.leaves.begin(), m_Fall.leaves.end(),
                                              [](const auto& leaf) { return leaf->active; }));
    }

    HeadlessSceneRoot m_Root;
    TuningControl m_Tuning;
    LeafFall m_Fall;
    Ogre::SceneNode* m_Area = nullptr;
};

TEST_F(LeafFallTest, LeavesAreMadeUpToTheMaxCountWithNamesContinuingFromTheCount)
{
    Link({{"Max.NumLeaves", 0.0f}});
    EXPECT_TRUE(m_Fall.leaves.empty());
    m_Tuning.SetParameter(kPrefix + std::string("Max.NumLeaves"), 2.0f);
    m_Tuning.SetParameter(kPrefix + std::string("Max.NumLeaves"), 3.7f);
    ASSERT_EQ(3u, m_Fall.leaves.size());
    Ogre::SceneManager* scene = m_Root.GetSceneManager();
    for (const char* name : {"Leaf_Oak10", "Leaf_Oak11", "Leaf_Oak12"})
        EXPECT_TRUE(scene->hasEntity(name)) << name;
    EXPECT_FALSE(m_Fall.leaves[2]->entity->isVisible());
    EXPECT_FALSE(m_Fall.leaves[2]->active);
    m_Tuning.SetParameter(kPrefix + std::string("Max.NumLeaves"), 1.0f);
    EXPECT_EQ(3u, m_Fall.leaves.size()) << "leaves are never removed";
}

TEST_F(LeafFallTest, ACopyWhoseNameIsTakenByAnotherModelIsNamedAside)
{
    // The second model "Leaf_Oak12" is the name the first model's copy
    // numbered 2 would take.
    Ogre::SceneManager* scene = m_Root.GetSceneManager();
    Ogre::SceneNode* second = scene->getRootSceneNode()->createChildSceneNode("Leaf_Oak12");
    second->attachObject(scene->createEntity("Leaf_Oak12", "LeafMesh"));
    m_Fall.leafModels.push_back(scene->getEntity("Leaf_Oak12"));
    Link({{"Max.NumLeaves", 4.0f}});
    ASSERT_EQ(4u, m_Fall.leaves.size());
    std::vector<std::string> names;
    for (const auto& leaf : m_Fall.leaves)
        names.push_back(leaf->entity->getName());
    EXPECT_EQ((std::vector<std::string>{"Leaf_Oak10", "Leaf_Oak121", "Leaf_Oak12_1", "Leaf_Oak123"}), names);
    EXPECT_NE(m_Fall.leaves[2]->entity, scene->getEntity("Leaf_Oak12"));
}

TEST_F(LeafFallTest, LevelCountsStayInOrderAndTimesAreWholeSeconds)
{
    struct Case
    {
        float max, min, med;
        uint64_t storedMin, storedMed;
    };
    const Case cases[] = {{20, 30, 10, 0, 10}, {20, 5, 3, 5, 5}, {20, 5, 25, 5, 5}, {20, -2, 0, 0, 0}};
    for (const Case& c : cases)
    {
        LeafFall fall;
        m_Tuning.SetParameter(kPrefix + std::string("Max.NumLeaves"), c.max);
        m_Tuning.SetParameter(kPrefix + std::string("Min.NumLeaves"), c.min);
        m_Tuning.SetParameter(kPrefix + std::string("Med.NumLeaves"), c.med);
        m_Tuning.SetParameter(kPrefix + std::string("Med.MinInterval"), 0.8f);
        m_Tuning.SetParameter(kPrefix + std::string("Med.MaxInterval"), 2.9f);
        fall.AddToTuning(&m_Tuning, kPrefix);
        EXPECT_EQ(c.storedMin, fall.min.leafCount) << c.min;
        EXPECT_EQ(c.storedMed, fall.med.leafCount) << c.med;
        EXPECT_EQ(0.0f, fall.med.intervalMin);
        EXPECT_EQ(2.0f, fall.med.intervalMax);
        EXPECT_EQ(0.0f, fall.max.duration) << "an undefined value reads 0";
    }
}

TEST_F(LeafFallTest, WithoutAnAreaNodeNothingHappensNotEvenTheClock)
{
    Link({{"Max.NumLeaves", 3.0f}});
    m_Fall.Update(1.0f);
    EXPECT_EQ(0.0f, m_Fall.clock);
    EXPECT_EQ(-1.0f, m_Fall.phaseEnd);
}

TEST_F(LeafFallTest, LeavesAreLaunchedOneAtATimeOnTheDiscAndFall)
{
    m_Fall.areaNodes.push_back(m_Area);
    Link({{"Max.NumLeaves", 4.0f}, {"Min.NumLeaves", 4.0f}, {"Med.NumLeaves", 4.0f}, {"AreaRadius", 10.0f},
          {"BaseFallDirection.z", -1.0f}, {"MinSpeed", 5.0f}, {"MaxSpeed", 5.0f}, {"Max.LeavesTime", 100.0f},
          {"Min.LeavesTime", 100.0f}, {"Med.LeavesTime", 100.0f}, {"Scale", 2.0f}});
    m_Fall.Update(0.1f);
    EXPECT_EQ(4u, m_Fall.current.leafCount);
    EXPECT_NEAR(100.1f, m_Fall.phaseEnd, 1e-3f);
    ASSERT_EQ(1, Flying());
    m_Fall.Update(0.1f);
    m_Fall.Update(0.1f);
    EXPECT_EQ(3, Flying()) << "one launch per step while under the count";
    for (const auto& leaf : m_Fall.leaves)
    {
        if (!leaf->active)
            continue;
        EXPECT_TRUE(leaf->entity->isVisible());
        EXPECT_LE(Ogre::Vector2(leaf->position.x, leaf->position.y).length(), 10.0f);
        EXPECT_LE(leaf->position.z, 100.0f);
        EXPECT_EQ(Ogre::Vector3(2.0f), leaf->entity->getParentSceneNode()->getScale());
    }
    const std::shared_ptr<Leaf> leaf =
        *std::find_if(m_Fall.leaves.begin(), m_Fall.leaves.end(), [](const auto& each) { return each->active; });
    const float before = leaf->position.z;
    m_Fall.Update(0.1f);
    EXPECT_FLOAT_EQ(before - 0.5f, leaf->position.z) << "speed 5 along -Z for 0.1 s";
}

TEST_F(LeafFallTest, ALeafLaunchedAtTheGroundHidesAfterOneStep)
{
    m_Area->setPosition(0.0f, 0.0f, 0.0f);
    m_Fall.areaNodes.push_back(m_Area);
    Link({{"Max.NumLeaves", 1.0f}, {"Min.NumLeaves", 1.0f}, {"Med.NumLeaves", 1.0f}, {"BaseFallDirection.z", -1.0f},
          {"MinSpeed", 1.0f}, {"MaxSpeed", 1.0f}});
    m_Fall.Update(0.1f);
    ASSERT_EQ(1, Flying());
    EXPECT_TRUE(m_Fall.leaves[0]->entity->isVisible());
    m_Fall.Update(0.1f);
    EXPECT_EQ(0, Flying());
    EXPECT_FALSE(m_Fall.leaves[0]->entity->isVisible());
    EXPECT_FLOAT_EQ(-0.1f, m_Fall.leaves[0]->position.z) << "it still moves that step";
}

TEST_F(LeafFallTest, LeafNoiseAxesJoinOnceTheirStrengthMatters)
{
    Link({{"Max.NumLeaves", 1.0f}, {"BaseFallDirection.Strength.y", 1e-7f}, {"Rotation.Strength.x", 0.5f}});
    const Leaf& leaf = *m_Fall.leaves[0];
    EXPECT_FALSE(leaf.fallNoise.m_EnabledY);
    EXPECT_TRUE(leaf.rotationNoise.m_EnabledX);
    m_Tuning.SetParameter(kPrefix + std::string("Rotation.Strength.x"), 0.0f);
    EXPECT_TRUE(leaf.rotationNoise.m_EnabledX) << "not switched off again";
    m_Tuning.SetParameter(kPrefix + std::string("Translation.Frequency.z"), 3.0f);
    EXPECT_EQ(3.0f, leaf.translationNoise.m_Frequency.z);
    for (float offset : {leaf.fallNoise.m_StartPhase.x, leaf.translationNoise.m_StartPhase.z})
    {
        EXPECT_LE(-100.0f, offset);
        EXPECT_GT(100.0f, offset);
    }
}
TEST_F(LeafFallTest, ASeededRunRepeatsLeafForLeaf)
{
    Ogre::SceneManager* scene = m_Root.GetSceneManager();
    // Which leaves fly where, step by step, for a fall over a model of its own.
    const auto run = [&](const std::string& group) {
        SharedRandom().seed(5);
        SeedRand15(5);
        const std::string model = "Leaf_" + group + "1";
        scene->getRootSceneNode()->createChildSceneNode(model)->attachObject(scene->createEntity(model, "LeafMesh"));
        TuningControl tuning;
        LeafFall fall;
        fall.leafModels.push_back(scene->getEntity(model));
        fall.areaNodes.push_back(m_Area);
        const std::string prefix = "Leaffalls." + group + ".";
        for (const auto& [name, value] : {std::pair<const char*, float>{"Max.NumLeaves", 20.0f},
                                          {"Min.NumLeaves", 20.0f}, {"Med.NumLeaves", 20.0f},
                                          {"Max.LeavesTime", 100.0f}, {"Min.LeavesTime", 100.0f},
                                          {"Med.LeavesTime", 100.0f}, {"AreaRadius", 10.0f},
                                          {"BaseFallDirection.z", -1.0f}, {"MinSpeed", 1.0f}, {"MaxSpeed", 2.0f}})
            tuning.SetParameter(prefix + name, value);
        fall.AddToTuning(&tuning, prefix);
        std::ostringstream trace;
        for (int step = 0; step < 8; ++step)
        {
            fall.Update(0.5f);
            for (const auto& leaf : fall.leaves)
            {
                if (leaf->active)
                    trace << leaf->entity->getName().substr(model.size()) << ' ' << leaf->position << '\n';
            }
        }
        return trace.str();
    };
    EXPECT_EQ(run("Ash"), run("Elm"));
}
}
