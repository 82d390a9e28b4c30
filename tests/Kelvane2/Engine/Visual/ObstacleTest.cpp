#include <HeadlessSceneRoot.h>
#include <LogCapture.h>
#include <TestMesh.h>

#include <CylinderObstacle.h>
#include <DebugLines.h>
#include <SphereObstacle.h>
#include <TuningControl.h>

#include <OgreEntity.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <gtest/gtest.h>

namespace
{
// A box-shaped object 2 wide (x), 10 deep (y) and 30 tall (z) around its node.
class ObstacleTest : public ::testing::Test
{
protected:
    Ogre::SceneNode* MakeObject(const std::string& name, const Ogre::Vector3& position)
    {
        if (!m_Mesh)
            m_Mesh = MakeTestMesh("Box", {}, {TestMeshPart{{{-1, -5, -15}, {1, 5, 15}, {0, 0, 0}}, {0, 1, 2}}});
        Ogre::SceneNode* node = m_Root.GetSceneManager()->getRootSceneNode()->createChildSceneNode(name, position);
        node->attachObject(m_Root.GetSceneManager()->createEntity(name, m_Mesh));
        return node;
    }

    HeadlessSceneRoot m_Root;
    Ogre::MeshPtr m_Mesh;
};
}

TEST_F(ObstacleTest, SpheresAndCylindersTakeTheirSizeFromTheWorldBounds)
{
    const auto sphere = SphereObstacle::Create(MakeObject("Ball", {10, 5, 0}));
    ASSERT_TRUE(sphere);
    EXPECT_EQ(IObstacle::Sphere, sphere->GetKind());
    EXPECT_FLOAT_EQ(5.0f, sphere->GetRadius()) << "half the Y extent, whatever X and Z";
    EXPECT_EQ(Ogre::Vector3::ZERO, sphere->GetPosition()) << "placed at the first update";
    sphere->Update();
    EXPECT_EQ(Ogre::Vector3(10, 5, 0), sphere->GetPosition());
    EXPECT_EQ("Ball", sphere->GetName());

    MakeObject("Pillar", {-4, 0, 1})->setScale(2, 1, 1);
    const auto cylinder = CylinderObstacle::Create(m_Root.GetSceneManager(), "Pillar");
    ASSERT_TRUE(cylinder);
    EXPECT_EQ(IObstacle::Cylinder, cylinder->GetKind());
    EXPECT_FLOAT_EQ(30.0f, cylinder->GetHeight());
    EXPECT_FLOAT_EQ(5.0f, cylinder->GetRadius());
    EXPECT_EQ(Ogre::Vector3(-4, 0, 1), cylinder->GetPosition()) << "placed at once";
}

TEST_F(ObstacleTest, AMissingCylinderNodeIsLoggedAndGivesNothing)
{
    LogCapture log;
    EXPECT_FALSE(CylinderObstacle::Create(m_Root.GetSceneManager(), "Nowhere"));
    EXPECT_EQ(std::vector<std::string>{"Error trying to add null as cylinder obstacle. No object with name \"Nowhere\""},
              log.Lines());
}

TEST_F(ObstacleTest, DistancesAndContainment)
{
    const auto sphere = SphereObstacle::Create(MakeObject("Ball", {0, 0, 0}));
    sphere->Update();
    const auto cylinder = CylinderObstacle::Create(m_Root.GetSceneManager(), "Ball");
    struct Case
    {
        Ogre::Vector3 point;
        float sphereDistance;
        bool inSphere;
        float cylinderDistance;
        bool inCylinder;
    };
    const Case cases[] = {
        {{2, 0, 0}, 0.0f, true, -3.0f, true},
        {{0, 8, 0}, 3.0f, false, 3.0f, false},
        {{0, 0, 20}, 15.0f, false, -5.0f, true},
        {{5, 0, 0}, 0.0f, false, 0.0f, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.point);
        EXPECT_FLOAT_EQ(c.sphereDistance, sphere->GetDistance(c.point));
        EXPECT_EQ(c.inSphere, sphere->Contains(c.point));
        EXPECT_FLOAT_EQ(c.cylinderDistance, cylinder->GetDistance(c.point));
        EXPECT_EQ(c.inCylinder, cylinder->Contains(c.point));
    }
}

TEST_F(ObstacleTest, CylindersFollowTheirNodeInEveryTest)
{
    Ogre::SceneNode* node = MakeObject("Mast", {0, 0, 0});
    const auto cylinder = CylinderObstacle::Create(m_Root.GetSceneManager(), "Mast");
    node->setPosition(20, 0, 0);
    EXPECT_FLOAT_EQ(-5.0f, cylinder->GetDistance({20, 0, 0}));
    EXPECT_EQ(Ogre::Vector3(20, 0, 0), cylinder->GetPosition());
}

TEST_F(ObstacleTest, HeadingsTowardAndAwayFromAnObstacle)
{
    const auto sphere = SphereObstacle::Create(MakeObject("Ball", {10, 0, 0}));
    sphere->Update();
    const auto cylinder = CylinderObstacle::Create(m_Root.GetSceneManager(), "Ball");
    const Ogre::Vector3 origin = Ogre::Vector3::ZERO;
    for (IObstacle* obstacle : {static_cast<IObstacle*>(sphere.get()), static_cast<IObstacle*>(cylinder.get())})
    {
        SCOPED_TRACE(obstacle->GetKind());
        EXPECT_TRUE(obstacle->IsInDirection(origin, {1, 0, 0}));
        EXPECT_TRUE(obstacle->IsInDirection(origin, {1, 0.4f, 0})) << "within the outline's half angle";
        EXPECT_FALSE(obstacle->IsInDirection(origin, {1, 1, 0}));
        EXPECT_FALSE(obstacle->IsInDirection(origin, {-1, 0, 0}));

        Ogre::Vector3 out(9, 9, 9);
        obstacle->GetAvoidDirection(out, origin, {-1, 0.1f, 0});
        EXPECT_EQ(Ogre::Vector3::ZERO, out) << "behind";

        obstacle->GetAvoidDirection(out, origin, {1, 0, 0});
        EXPECT_FLOAT_EQ(1.0f, out.length()) << "straight ahead";
        EXPECT_FLOAT_EQ(0.0f, out.x);
        EXPECT_FLOAT_EQ(0.0f, out.z);

        obstacle->GetAvoidDirection(out, origin, {1, 0.2f, 0});
        EXPECT_EQ(Ogre::Vector3(0, 1, 0), out) << "to the side the heading leans to";
        obstacle->GetAvoidDirection(out, origin, {1, -0.2f, 0});
        EXPECT_EQ(Ogre::Vector3(0, -1, 0), out);
    }
    EXPECT_TRUE(sphere->IsInDirection({10, 0, 0}, {0, 0, 1})) << "from the centre every way leads in";
}

TEST_F(ObstacleTest, OutlinesAreDrawnInWhite)
{
    const auto sphere = SphereObstacle::Create(MakeObject("Ball", {0, 0, 0}));
    const auto cylinder = CylinderObstacle::Create(m_Root.GetSceneManager(), "Ball");
    DebugLines lines;
    sphere->DrawDebug(lines);
    EXPECT_EQ(400u, lines.GetSegments().size());

    lines.Clear();
    cylinder->DrawDebug(lines);
    const auto& segments = lines.GetSegments();
    ASSERT_EQ(54u, segments.size()) << "a post, a bottom and a top edge every 20 degrees";
    EXPECT_EQ(Ogre::Vector3(5, 0, 0), segments[1].Start);
    for (size_t i = 0; i < segments.size(); i += 3)
    {
        EXPECT_FLOAT_EQ(30.0f, segments[i].End.z - segments[i].Start.z);
        EXPECT_NEAR(5.0f, segments[i].Start.length(), 1e-5f);
    }
    for (const DebugLines::Segment& segment : segments)
        EXPECT_EQ(Ogre::ColourValue::White, segment.Colour);
}

TEST_F(ObstacleTest, TheWeightComesOnceFromTheTuningTree)
{
    const auto sphere = SphereObstacle::Create(MakeObject("Ball", {0, 0, 0}));
    const auto cylinder = CylinderObstacle::Create(m_Root.GetSceneManager(), "Ball");
    TuningControl tuning;
    tuning.GetParameter("Boids.Obstacles.Ball", 0.25f);
    sphere->AddToTuning(&tuning);
    EXPECT_FLOAT_EQ(0.25f, sphere->GetWeight());

    const auto other = SphereObstacle::Create(MakeObject("Rock", {0, 0, 0}));
    other->SetWeight(7.0f);
    other->AddToTuning(&tuning);
    EXPECT_FLOAT_EQ(1.0f, other->GetWeight());
    EXPECT_TRUE(tuning.HasParameter("Boids.Obstacles.Rock"));

    tuning.SetParameter("Boids.Obstacles.Rock", 3.0f);
    EXPECT_FLOAT_EQ(1.0f, other->GetWeight()) << "read, not linked";
    cylinder->AddToTuning(nullptr);
    EXPECT_FLOAT_EQ(1.0f, cylinder->GetWeight());
}
