#include "FrameworkScene.h"

#include <Common/Butterflies/Butterflies.h>

#include <TestMesh.h>
#include <VectorExpectations.h>

#include <OgreGpuProgramParams.h>
#include <OgreMaterial.h>
#include <OgreMaterialManager.h>
#include <OgreMesh.h>
#include <OgreSubMesh.h>
#include <OgrePass.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>

#include <gtest/gtest.h>

namespace
{
// The pack's butterfly area.
const Ogre::Vector3 kCentre(0.0f, 7000.0f, 0.0f);
constexpr float kRadius = 500.0f;
constexpr float kHeight = 600.0f;

float HorizontalDistance(const Ogre::Vector3& point)
{
    return Ogre::Vector2(point.x - kCentre.x, point.y - kCentre.y).length();
}
}

class ButterfliesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnterTestWorkingFolder();
        m_Scene = new FrameworkScene();
        m_Harness = std::make_unique<SceneHarness>(m_Scene, FrameworkOptions());
        ASSERT_TRUE(m_Harness->Load());
        // Clones take the materials of the body's mesh.
        Ogre::Entity* body = m_Scene->sceneManager->getEntity("Butterfly01");
        body->getMesh()->getSubMesh(0)->setMaterialName("Butterfly");
        Ogre::MaterialManager::getSingleton()
            .getByName("Butterfly")
            ->getTechnique(0)
            ->getPass(0)
            ->getTextureUnitState("Diffuse")
            ->setTextureName("tree.tga");
        m_Template = m_Scene->sceneManager->getSceneNode("Dummy_butterfly01");

        m_Swarm.m_Centre = kCentre;
        m_Swarm.m_Radius = kRadius;
        m_Swarm.m_Height = kHeight;
        m_Swarm.m_NextIntervalFrom = 3.0f;
        m_Swarm.m_NextIntervalTo = 5.0f;
        m_Swarm.m_SpeedFrom = 40.0f;
        m_Swarm.m_SpeedTo = 60.0f;
        m_Swarm.m_FadeTime = 2.0f;
        m_Swarm.m_Scale = 2.0f;
    }

    // The opacity the clone's material got last.
    static float Opacity(Ogre::SceneNode* clone)
    {
        auto* body = static_cast<Ogre::SceneNode*>(clone->getChild(0));
        auto* entity = static_cast<Ogre::Entity*>(body->getAttachedObject(0));
        const Ogre::Pass* pass = entity->getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(0);
        const float manual = pass->getTextureUnitState("Diffuse")->getAlphaBlendMode().alphaArg2;
        const Ogre::GpuProgramParametersSharedPtr parameters = pass->getFragmentProgramParameters();
        EXPECT_EQ(manual, *parameters->getFloatPointer(parameters->getConstantDefinition("opacity").physicalIndex));
        return manual;
    }

    FrameworkScene* m_Scene = nullptr;
    std::unique_ptr<SceneHarness> m_Harness;
    Ogre::SceneNode* m_Template = nullptr;
    Butterflies m_Swarm;
};

TEST_F(ButterfliesTest, ThirtyWarmUpSecondsFlyPathsWithinTheBandThatEndOutsideTheRadius)
{
    m_Swarm.Init(m_Scene->sceneManager, m_Template, 3);
    ASSERT_EQ(3u, m_Swarm.GetClones().size());
    EXPECT_EQ("Dummy_butterfly01_01", m_Swarm.GetClones()[0]->getName());
    EXPECT_TRUE(m_Scene->sceneManager->hasEntity("Butterfly01_03"));

    float lastStart = -100.0f;
    size_t flown = 0;
    for (int second = 1; second <= 30; ++second)
    {
        SCOPED_TRACE(second);
        const size_t before = m_Swarm.GetFlights().size();
        m_Swarm.Update(static_cast<float>(second));
        ASSERT_LE(m_Swarm.GetFlights().size(), 3u);
        for (size_t i = 0; i < m_Swarm.GetFlights().size(); ++i)
        {
            const Butterflies::Flight& flight = m_Swarm.GetFlights()[i];
            if (flight.startTime == static_cast<float>(second))
                continue;
            const std::vector<Ogre::Vector3>& knots = flight.path->GetPoints();
            ASSERT_GE(knots.size(), 2u);
            for (size_t k = 0; k < knots.size(); ++k)
            {
                EXPECT_LE(std::fabs(knots[k].z - kCentre.z), kHeight / 2) << "knot " << k;
                if (k + 1 < knots.size())
                {
                    EXPECT_LE(HorizontalDistance(knots[k]), kRadius) << "knot " << k;
                }
            }
            EXPECT_GT(HorizontalDistance(knots.back()), kRadius);
            // The clone in flight i stands on its path, scaled.
            const Ogre::Vector3 expected = flight.path->GetTransform(second - flight.startTime, 2.0f).getTrans();
            ExpectVectorNear(expected, m_Swarm.GetClones()[i]->getPosition(), 1e-2f);
            EXPECT_NEAR(2.0f, m_Swarm.GetClones()[i]->getScale().x, 1e-4f);
        }
        if (m_Swarm.GetFlights().size() > before || (!m_Swarm.GetFlights().empty() &&
                                                     m_Swarm.GetFlights().back().startTime == float(second)))
        {
            // At most one start per update, and none sooner than the smallest pause.
            if (lastStart > 0.0f)
            {
                EXPECT_GE(second - lastStart, 3.0f);
            }
            lastStart = static_cast<float>(second);
            ++flown;
        }
    }
    // The first flight starts at the first update.
    EXPECT_GE(flown, 3u);
    EXPECT_EQ(3u, m_Swarm.GetClones().size());
    EXPECT_FALSE(m_Harness->Log().Contains("Exception"));
}

TEST_F(ButterfliesTest, AFlightFadesInAndOutThroughItsMaterial)
{
    m_Swarm.m_SpeedFrom = m_Swarm.m_SpeedTo = 50.0f;
    m_Swarm.Init(m_Scene->sceneManager, m_Template, 1);
    // Drawn once, so that the clone's program declares its constants.
    m_Harness->Frame();
    m_Swarm.Update(10.0f);
    ASSERT_EQ(1u, m_Swarm.GetFlights().size());
    Ogre::SceneNode* clone = m_Swarm.GetClones()[0];
    m_Swarm.Update(10.0f);
    EXPECT_EQ(0.0f, Opacity(clone));
    m_Swarm.Update(11.0f);
    EXPECT_FLOAT_EQ(0.5f, Opacity(clone));
    m_Swarm.Update(12.5f);
    EXPECT_FLOAT_EQ(1.0f, Opacity(clone));

    const float duration = m_Swarm.GetFlights()[0].path->GetDuration();
    ASSERT_GT(duration, 4.0f);
    m_Swarm.Update(10.0f + duration - 0.5f);
    EXPECT_NEAR(0.25f, Opacity(clone), 1e-3f);
    // The update past the end places it invisibly at the end and frees the clone.
    m_Swarm.Update(10.0f + duration + 0.1f);
    EXPECT_EQ(0.0f, Opacity(clone));
    EXPECT_LE(m_Swarm.GetFlights().size(), 1u);
    EXPECT_TRUE(m_Swarm.GetFlights().empty() || m_Swarm.GetFlights()[0].startTime == 10.0f + duration + 0.1f);
}

TEST(ButterflyAlphaTest, FadesInAndOutAndShortFlightsNeverReachFull)
{
    struct Case
    {
        float t, duration, fade, alpha;
    };
    const Case cases[] = {
        {0.0f, 10.0f, 2.0f, 0.0f},  {1.0f, 10.0f, 2.0f, 0.5f}, {2.0f, 10.0f, 2.0f, 1.0f},
        {5.0f, 10.0f, 2.0f, 1.0f},  {9.0f, 10.0f, 2.0f, 0.5f}, {10.0f, 10.0f, 2.0f, 0.0f},
        {12.0f, 10.0f, 2.0f, 0.0f}, {1.0f, 3.0f, 2.0f, 0.5f},  {1.5f, 3.0f, 2.0f, 0.75f},
        {2.0f, 3.0f, 2.0f, 0.5f},   {1.0f, 3.0f, 0.0f, 1.0f},  {3.0f, 3.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "t " << c.t << " duration " << c.duration << " fade " << c.fade);
        EXPECT_FLOAT_EQ(c.alpha, Butterflies::Alpha(c.t, c.duration, c.fade));
    }
}

TEST(ButterflyRollTest, StraightAndRightTurnsRollFullyALeftTurnNot)
{
    const Ogre::Vector3 d = Ogre::Vector3::UNIT_X;
    struct Case
    {
        Ogre::Vector3 ahead;
        float roll;
    };
    const Case cases[] = {
        {Ogre::Vector3::UNIT_X, 1.0471976f},
        {Ogre::Vector3::UNIT_Y, 0.0f},
        {Ogre::Vector3::NEGATIVE_UNIT_Y, 1.0471976f},
    };
    for (const Case& c : cases)
    {
        ButterflyPath path(Ogre::Vector3::ZERO, 100.0f, 50.0f, {}, 10.0f);
        EXPECT_NEAR(c.roll, std::fabs(path.UpdateRoll(d, c.ahead)), 1e-6f) << c.ahead;
    }
    // Straight down ahead keeps the last roll.
    ButterflyPath path(Ogre::Vector3::ZERO, 100.0f, 50.0f, {}, 10.0f);
    path.UpdateRoll(d, Ogre::Vector3::NEGATIVE_UNIT_Y);
    EXPECT_FLOAT_EQ(1.0471976f, path.UpdateRoll(d, Ogre::Vector3::NEGATIVE_UNIT_Z));
}

TEST_F(ButterfliesTest, PathsKeepOutOfTheBoxes)
{
    // A box across the middle of the area.
    const ButterflyPath::Box box{kCentre - Ogre::Vector3(150, 150, 400), kCentre + Ogre::Vector3(150, 150, 400)};
    for (int flight = 0; flight < 10; ++flight)
    {
        ButterflyPath path(kCentre, kRadius, kHeight, {box}, 50.0f);
        path.Generate();
        for (float t = 0.0f; t < path.GetDuration(); t += 0.05f)
        {
            const Ogre::Vector3 p = path.GetPosition(t, false);
            const bool inside = p.x > box.minimum.x && p.x < box.maximum.x && p.y > box.minimum.y &&
                                p.y < box.maximum.y;
            ASSERT_FALSE(inside) << "flight " << flight << " at " << t << ": " << p;
        }
    }
}

TEST_F(ButterfliesTest, NoneFlyWithNumberZeroAndASmallerInitKeepsTheClones)
{
    m_Swarm.Init(m_Scene->sceneManager, m_Template, 0);
    for (int second = 1; second <= 30; ++second)
        m_Swarm.Update(static_cast<float>(second));
    EXPECT_TRUE(m_Swarm.GetFlights().empty());
    EXPECT_TRUE(m_Swarm.GetClones().empty());

    m_Swarm.Init(m_Scene->sceneManager, m_Template, 4);
    m_Swarm.Init(m_Scene->sceneManager, m_Template, 2);
    EXPECT_EQ(4u, m_Swarm.GetClones().size());
    m_Swarm.m_NextIntervalFrom = m_Swarm.m_NextIntervalTo = 0.0f;
    for (int second = 31; second <= 40; ++second)
    {
        m_Swarm.Update(static_cast<float>(second));
        ASSERT_LE(m_Swarm.GetFlights().size(), 2u);
    }
}

TEST_F(ButterfliesTest, ClonesWithoutABodyOrPassFlyUnfadedAndAreLoggedOnce)
{
    Ogre::SceneManager* scene = m_Scene->sceneManager;
    // A template without child node, and one whose body's material has a technique without pass.
    Ogre::SceneNode* bare = scene->getRootSceneNode()->createChildSceneNode("Dummy_bare");
    Ogre::MaterialManager::getSingleton().create("NoPass", Ogre::RGN_DEFAULT)->getTechnique(0)->removeAllPasses();
    Ogre::SceneNode* plain = scene->getRootSceneNode()->createChildSceneNode("Dummy_plain");
    Ogre::Entity* body =
        scene->createEntity("PlainBody", MakeTexturedMesh("PlainBodyMesh", {Square(20.0f, "NoPass")}));
    plain->createChildSceneNode("PlainBodyNode")->attachObject(body);

    Butterflies swarms[2];
    Ogre::SceneNode* templates[2] = {bare, plain};
    for (int i = 0; i < 2; ++i)
    {
        swarms[i].m_Centre = kCentre;
        swarms[i].m_Radius = kRadius;
        swarms[i].m_Height = kHeight;
        swarms[i].m_FadeTime = 1.0f;
        swarms[i].Init(scene, templates[i], 1);
    }
    for (int second = 1; second <= 4; ++second)
    {
        for (Butterflies& swarm : swarms)
            swarm.Update(static_cast<float>(second));
    }
    for (Butterflies& swarm : swarms)
    {
        ASSERT_EQ(1u, swarm.GetFlights().size());
        EXPECT_NE(templates[0]->getPosition(), swarm.GetClones()[0]->getPosition());
    }
    EXPECT_EQ(1u, m_Harness->Log().LinesStartingWith("Butterflies: \"Dummy_bare_01\" has no child node").size());
    EXPECT_EQ(1u, m_Harness->Log().LinesStartingWith("Butterflies: material \"NoPass_01\" has no pass").size());
}
