#include "FrameworkScene.h"

#include <Common/Boids/BirdFlock.h>
#include <Common/Butterflies/ButterflyGroups.h>
#include <Common/Fish/CFishBoid.h>
#include <Common/Fish/CFishBoidArea.h>

#include <Boid.h>
#include <BoidFactory.h>
#include <CGlobalTimer.h>
#include <HeadlessSceneRoot.h>
#include <LogCapture.h>
#include <Rand15.h>
#include <RandomGenerators.h>
#include <SceneGraphUtil.h>
#include <TestMesh.h>

#include <OgreEntity.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreTimer.h>

#include <gtest/gtest.h>

#include <set>

class FlockTest : public ::testing::Test
{
protected:
    FlockTest()
        : m_Clock(&m_Timer)
    {
        m_Clock.fixedStep = 0.1f;
        SharedRandom().seed(3);
        SeedRand15(3);
        MakeTestMesh("Body", {{-1, -1, 0}, {1, -1, 0}, {0, 1, 0}}, {{{}, {0, 1, 2}}});
    }
    ~FlockTest() override { BoidFactory::Unregister("Fish"); }

    Ogre::Entity* AddTemplate(const std::string& name)
    {
        Ogre::Entity* entity = Manager()->createEntity(name, "Body");
        Manager()->getRootSceneNode()->createChildSceneNode(name)->attachObject(entity);
        return entity;
    }
    Ogre::SceneManager* Manager() const { return m_Root.GetSceneManager(); }

    // The numbers of the clones "<template>_clone<n>" that the scene holds, and their templates.
    std::set<int> CloneNumbers(const std::string& templates, std::set<std::string>* kinds = nullptr) const
    {
        std::set<int> numbers;
        for (Ogre::Entity* clone : FindEntities(templates + "_clone[0-9]+", Manager()))
        {
            const std::string& name = clone->getName();
            numbers.insert(std::stoi(name.substr(name.find("_clone") + 6)));
            if (kinds)
                kinds->insert(name.substr(0, name.find("_clone")));
        }
        return numbers;
    }

    HeadlessSceneRoot m_Root;
    Ogre::Timer m_Timer;
    CGlobalTimer m_Clock;
    TuningControl m_Tuning;
};

TEST_F(FlockTest, AFishSchoolSharesOneDrawnScaleAndNumbersItsClonesOnFromTheLastSchool)
{
    const std::vector<Ogre::Entity*> templates = {AddTemplate("Fish01"), AddTemplate("Fish02")};
    m_Tuning.SetParameter("Boids.A.NumBoids_5", 6.0f);
    m_Tuning.SetParameter("Boids.A.SetToAll.ScaleMin", 1.5f);
    m_Tuning.SetParameter("Boids.A.SetToAll.ScaleMax", 1.5f);
    m_Tuning.SetParameter("Boids.B.NumBoids_5", 4.0f);
    m_Tuning.SetParameter("Boids.B.SetToAll.ScaleMin", 2.0f);
    m_Tuning.SetParameter("Boids.B.SetToAll.ScaleMax", 1.0f);

    CFishBoidArea first(Manager(), &m_Tuning, 4, "Boids.A.", templates);
    std::set<std::string> kinds;
    const std::set<int> firstNumbers = CloneNumbers("Fish0[12]", &kinds);
    CFishBoidArea second(Manager(), &m_Tuning, 4, "Boids.B.", templates);
    ASSERT_EQ(6u, first.GetBoids().size());
    ASSERT_EQ(4u, second.GetBoids().size());
    EXPECT_EQ((std::set<std::string>{"Fish01", "Fish02"}), kinds);
    for (const std::shared_ptr<Boid>& fish : first.GetBoids())
    {
        EXPECT_EQ(1.5f, fish->m_Scale);
        EXPECT_NE(nullptr, dynamic_cast<CFishBoid*>(fish.get()));
    }
    const float shared = second.GetBoids()[0]->m_Scale;
    EXPECT_GT(shared, 1.0f);
    EXPECT_LE(shared, 2.0f);
    for (const std::shared_ptr<Boid>& fish : second.GetBoids())
        EXPECT_EQ(shared, fish->m_Scale);
    const std::set<int> all = CloneNumbers("Fish0[12]");
    ASSERT_EQ(10u, all.size());
    EXPECT_EQ(*firstNumbers.rbegin() + 1, *std::next(all.begin(), 6)) << "the second school numbers on";
    EXPECT_FALSE(templates[0]->isVisible());
    EXPECT_FLOAT_EQ(0.2f, m_Tuning.GetParameter("Boids.A.SpeedNoise.Frequency", 0.0f).Value);
    EXPECT_FLOAT_EQ(20.0f, m_Tuning.GetParameter("Boids.A.SpeedNoise.Strength", 0.0f).Value);
}

TEST_F(FlockTest, ASchoolWithoutTemplatesStaysEmptyAndSaysNothing)
{
    m_Tuning.SetParameter("Boids.NumBoids_5", 6.0f);
    LogCapture log;
    CFishBoidArea school(Manager(), &m_Tuning, 4, "Boids.", {});
    school.Update(0.1f);
    EXPECT_TRUE(school.GetBoids().empty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(FlockTest, BirdsComeFromBird01AsManyAsTheFifthCountAndAnEmptyFlockStillUpdates)
{
    AddTemplate("Bird01");
    m_Tuning.SetParameter("Boids.NumBoids_5", 3.0f);
    BirdFlock flock(Manager(), &m_Tuning);
    EXPECT_EQ(3u, flock.Area().GetBoids().size());
    EXPECT_EQ(3u, CloneNumbers("Bird01").size());

    m_Tuning.SetParameter("Boids.NumBoids_5", 0.0f);
    BirdFlock empty(Manager(), &m_Tuning);
    EXPECT_TRUE(empty.Area().GetBoids().empty());
    m_Tuning.SetParameter("Boids.RenderAreaBoundingBox", 1.0f);
    empty.Update(0.1f);
    EXPECT_EQ(12u, empty.GetDebugLines().GetSegments().size());
    m_Tuning.SetParameter("Boids.RenderAreaBoundingBox", 0.0f);
    empty.Update(0.1f);
    EXPECT_TRUE(empty.GetDebugLines().GetSegments().empty());
}

TEST(ButterflyGroupsTest, EachAnchorFliesTheWholeNumberOfButterfliesOnlyInsideItsArea)
{
    EnterTestWorkingFolder();
    FrameworkScene* scene = new FrameworkScene();
    SceneHarness harness(scene, FrameworkOptions("Butterflies.Number 2.7\n"));
    ASSERT_TRUE(harness.Load());

    ButterflyGroups butterflies;
    butterflies.Create(scene->sceneManager, &scene->tuning);
    ASSERT_EQ(1u, butterflies.GetGroups().size());
    EXPECT_EQ(2u, butterflies.GetGroups()[0].GetClones().size());
    EXPECT_FALSE(butterflies.GetGroups()[0].GetFlights().empty()) << "30 s into their flights";
    butterflies.Update();

    DestroySceneNode(scene->sceneManager->getSceneNode("Butterflyarea_height01"));
    ButterflyGroups none;
    none.Create(scene->sceneManager, &scene->tuning);
    EXPECT_FALSE(none.GetGroups().empty());
    for (const Butterflies& group : none.GetGroups())
        EXPECT_TRUE(group.GetClones().empty());
}
