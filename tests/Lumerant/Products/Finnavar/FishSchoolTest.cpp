// The schools of small fish: the trail bend of a swimmer, the counts the
// boid quality forces, where a school starts, its instanced batches, the
// numbered schools and the school parameters that need guarding.
#include "FinnavarScene.h"

#include "Finnavar/Fish/BoidFish.h"
#include "Finnavar/Fish/PathBend.h"

#include "Marivelle/Boids/BoidArea.h"
#include "Marivelle/Boids/BoidInstancing.h"

#include <LogCapture.h>

#include <OgreEntity.h>
#include <OgreMaterial.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>

#include <cmath>

using Finnavar3D::PathBend;

namespace
{
// A trail of points along an arc of the given turn per point (radians; 0 straight), oldest first.
void Swim(PathBend& path, int points, float turnPerPoint)
{
    Ogre::Vector3 position = Ogre::Vector3::ZERO;
    float angle = 0.0f;
    for (int i = 0; i < points; ++i)
    {
        path.Record(position);
        angle += turnPerPoint;
        position += Ogre::Vector3(std::cos(angle), std::sin(angle), 0.0f) * 2.0f;
    }
}

PathBend Trail()
{
    PathBend path;
    path.trailLength = 7.0f;
    path.boneCount = 1;
    path.Reset(7);
    return path;
}

class FishSchoolTest : public FinnavarSceneTest
{
protected:
    const Finnavar3D::CFinnavar::SchoolRecord& School(const std::string& name) const
    {
        for (const auto& school : m_Scene->GetSchools())
        {
            if (school.name == name)
                return school;
        }
        throw std::runtime_error("no school " + name);
    }
};
}

TEST(PathBendTest, TheBendFollowsTheSideOfTheTurnOnlyWithMoreThanFourPoints)
{
    struct Case
    {
        const char* what;
        int points;
        float turn;
        int sign;
    };
    const Case cases[] = {
        {"four points of a sharp turn", 4, 0.6f, 0},
        {"a straight trail", 7, 0.0f, 0},
        {"a turn to the left", 7, 0.3f, -1},
        {"a turn to the right", 7, -0.3f, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        PathBend path = Trail();
        Swim(path, c.points, c.turn);
        const float target = path.ComputeTarget();
        if (c.sign == 0)
            EXPECT_NEAR(target, 0.0f, 1e-3f);
        else
            EXPECT_EQ(target > 0.0f ? 1 : -1, c.sign) << target;
        // The smoothed bend starts toward the target.
        path.Update(0.5f);
        EXPECT_EQ(path.GetBend() * target >= 0.0f, true);
    }

    // Without bones there is no bend; the limit caps it.
    PathBend boneless = Trail();
    boneless.boneCount = 0;
    Swim(boneless, 7, 0.3f);
    EXPECT_EQ(boneless.ComputeTarget(), 0.0f);
    PathBend capped = Trail();
    capped.maxAngle = 0.05f;
    Swim(capped, 7, 0.5f);
    EXPECT_FLOAT_EQ(std::fabs(capped.ComputeTarget()), 0.05f);
}

TEST(PathBendTest, ASwimmerAtRestKeepsOnePointAndAFullTrailDropsTheOldest)
{
    PathBend path = Trail();
    for (int i = 0; i < 20; ++i)
        path.Record(Ogre::Vector3(5.0f, 5.0f, 5.0f));
    EXPECT_EQ(path.GetPoints().size(), 1u);

    // A step shorter than a seventh of the trail is not taken.
    path.Record(Ogre::Vector3(5.5f, 5.0f, 5.0f));
    EXPECT_EQ(path.GetPoints().size(), 1u);
    for (int i = 1; i <= 10; ++i)
        path.Record(Ogre::Vector3(5.0f + static_cast<float>(i), 5.0f, 5.0f));
    ASSERT_EQ(path.GetPoints().size(), 7u);
    EXPECT_EQ(path.GetPoints().front(), Ogre::Vector3(15.0f, 5.0f, 5.0f));
    EXPECT_EQ(path.GetPoints().back(), Ogre::Vector3(9.0f, 5.0f, 5.0f));
}

TEST_F(FishSchoolTest, TheBoidQualityDecidesTheNamedSchoolsWhateverTheValuesSay)
{
    struct Case
    {
        const char* quality;
        size_t herring;
        size_t mackerel;
    };
    for (const Case& c : {Case{"1", 45, 30}, Case{"2", 30, 20}})
    {
        SCOPED_TRACE(std::string("BoidQuality ") + c.quality);
        Start("Boids.Herring01.NumBoids 10\nBoids.Scomber01.NumBoids 10", {}, {{"BoidQuality", c.quality}});
        EXPECT_EQ(School("Herring01").area->GetBoids().size(), c.herring);
        EXPECT_EQ(School("Scomber01").area->GetBoids().size(), c.mackerel);

        // Every fish of a school is drawn by its instanced batches.
        for (const auto& school : m_Scene->GetSchools())
        {
            const Marivelle3D::BoidInstancing* instancing = school.area->GetInstancing();
            ASSERT_NE(instancing, nullptr) << school.name;
            int copies = 0;
            for (const auto& batch : instancing->GetBatches())
                copies += batch.instanceCount;
            EXPECT_EQ(static_cast<size_t>(copies), school.area->GetBoids().size()) << school.name;
            // 35 copies a batch: 45 herring take two.
            const size_t perBatch = Marivelle3D::BoidInstancing::kMaxInstancesPerBatch;
            EXPECT_EQ(instancing->GetBatches().size(), (school.area->GetBoids().size() + perBatch - 1) / perBatch)
                << school.name;
            for (const auto& boid : school.area->GetBoids())
                EXPECT_TRUE(boid->hidden);
        }
        m_Harness.reset();
    }
}

TEST_F(FishSchoolTest, ASchoolStartsAsOneBallWithinHalfItsAreaHeight)
{
    // A wide, flat area: fish spread over it would lie far apart.
    Start("Boids.Herring01.AreaDimension.x 2000\nBoids.Herring01.AreaDimension.y 2000\n"
          "Boids.Herring01.AreaDimension.z 40");
    const auto& boids = School("Herring01").area->GetBoids();
    ASSERT_GT(boids.size(), 10u);
    float widest = 0.0f;
    for (const auto& a : boids)
    {
        for (const auto& b : boids)
            widest = std::max(widest, a->position.distance(b->position));
    }
    EXPECT_LE(widest, 40.0f + 1e-3f);
    EXPECT_GT(widest, 1.0f);
}

TEST_F(FishSchoolTest, NumberedSchoolsEndAtTheFirstGap)
{
    Start("", {}, {{"EnableBoids", "False"}});
    EXPECT_TRUE(m_Scene->GetSchools().empty());
    Ogre::SceneManager* scene = m_Scene->sceneManager;
    Ogre::SceneNode* third = scene->getRootSceneNode()->createChildSceneNode("Fish03");
    third->attachObject(scene->getEntity("Fish01")->clone("Fish03"));

    m_Scene->schoolsEnabled = true;
    m_Scene->schoolsChangeRequest = true;
    m_Harness->Frame();
    std::vector<std::string> names;
    for (const auto& school : m_Scene->GetSchools())
        names.push_back(school.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Fish01", "Herring01", "Scomber01"}));
    EXPECT_TRUE(third->getAttachedObject(0)->isVisible());
    EXPECT_FALSE(scene->getEntity("Fish01")->isVisible());
}

TEST_F(FishSchoolTest, SchoolsBuiltOnRequestFindEveryTextureAndWearTheirModelsSkin)
{
    Start("", {}, {{"EnableBoids", "False"}});
    LogCapture log;
    m_Scene->schoolsEnabled = true;
    m_Scene->schoolsChangeRequest = true;
    m_Harness->Frame();
    ASSERT_FALSE(m_Scene->GetSchools().empty());
    // The open sea's template is loaded before it is cloned: its own skin must be found too.
    EXPECT_FALSE(log.Contains("Cannot locate resource")) << ::testing::PrintToString(log.Lines());
    for (const auto& school : m_Scene->GetSchools())
    {
        ASSERT_NE(school.area->GetInstancing(), nullptr);
        for (const auto& batch : school.area->GetInstancing()->GetBatches())
        {
            const Ogre::Pass* pass = batch.entity->getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(0);
            EXPECT_EQ(pass->getTextureUnitState("Diffuse")->getTextureName(), "FinnavarScomber.png");
        }
    }
}

TEST_F(FishSchoolTest, SchoolParametersAreGuardedAndReachEveryFish)
{
    Start();
    Marivelle3D::BoidArea& herring = *School("Herring01").area;
    const struct
    {
        float value;
        int updates;
    } updates[] = {{0.0f, 1}, {-1.0f, 1}, {4.7f, 4}};
    for (const auto& c : updates)
    {
        m_Scene->tuning.SetParameter("Boids.Herring01.MaxUpdates", c.value);
        m_Scene->LoadSchoolParameters();
        EXPECT_EQ(herring.GetMaxUpdates(), c.updates) << c.value;
    }

    // Limits in the wrong order still scale between them.
    m_Scene->tuning.SetParameter("Boids.Herring01.SetToAll.ScaleMin", 5.0f);
    m_Scene->tuning.SetParameter("Boids.Herring01.SetToAll.ScaleMax", 3.0f);
    // A trail of one or two points is three long.
    m_Scene->tuning.SetParameter("Boids.Herring01.Bend.MaxPathPoints", 1.0f);
    m_Scene->LoadSchoolParameters();
    for (const auto& boid : herring.GetBoids())
    {
        EXPECT_GE(boid->scale, 3.0f);
        EXPECT_LE(boid->scale, 5.0f);
        EXPECT_EQ(static_cast<Finnavar3D::BoidFish&>(*boid).GetPath().GetMaxPoints(), 3);
    }
    for (float points : {2.0f, 3.0f, 9.0f})
    {
        m_Scene->tuning.SetParameter("Boids.Herring01.Bend.MaxPathPoints", points);
        m_Scene->LoadSchoolParameters();
        EXPECT_EQ(static_cast<Finnavar3D::BoidFish&>(*herring.GetBoids().front()).GetPath().GetMaxPoints(),
                  std::max(3, static_cast<int>(points)));
    }
}

TEST_F(FishSchoolTest, SwimmingFishBendAndCalmTheirWaveAndEveryFishGetsObstacles)
{
    Start();
    m_Harness->Frame(60);
    const Marivelle3D::BoidArea& herring = *School("Herring01").area;
    // Three sharks, the camera cylinder, two columns and a boulder.
    EXPECT_EQ(herring.obstacles.size(), 7u);
    bool bent = false;
    for (const auto& boid : herring.GetBoids())
    {
        const auto& fish = static_cast<const Finnavar3D::BoidFish&>(*boid);
        const Ogre::Vector4& bend = fish.GetBendParameters();
        EXPECT_FLOAT_EQ(bend.x, -fish.GetPath().GetBend());
        EXPECT_GT(bend.y, 0.0f);
        EXPECT_FLOAT_EQ(fish.GetAnimationParameters().x, -20.0f);
        bent = bent || bend.x != 0.0f;
        // The wave calms as the fish turns one way and grows as it turns the other.
        const float calm = fish.GetScaledWave().y / fish.GetAnimationParameters().y;
        EXPECT_NEAR(calm, 1.0f - std::min(fish.GetPath().GetBend() / (10.0f * 0.017453292f), 1.0f), 1e-4f);
    }
    EXPECT_TRUE(bent);
}

TEST_F(FishSchoolTest, FishSpeedUpAndSlowDownWithinTheirSchoolsLimits)
{
    Start("Boids.Herring01.SetToAll.Acceleration.MinSpeed 12\nBoids.Herring01.SetToAll.Acceleration.MaxSpeed 20\n"
          "Boids.Herring01.SetToAll.Acceleration.Acceleration 40\n"
          "Boids.Herring01.SetToAll.Acceleration.Deceleration 40\n"
          "Boids.Herring01.SetToAll.Acceleration.AccelerationTimeMin 0.2\n"
          "Boids.Herring01.SetToAll.Acceleration.AccelerationTimeMax 0.3\n"
          "Boids.Herring01.SetToAll.Acceleration.DecelerationTimeMin 0.2\n"
          "Boids.Herring01.SetToAll.Acceleration.DecelerationTimeMax 0.3\n"
          "Boids.Herring01.SetToAll.FlockSpeedFactor 0.25\nBoids.Herring01.SetToAll.Speed 16");
    const auto& boids = School("Herring01").area->GetBoids();
    ASSERT_GT(boids.size(), 10u);
    int accelerating = 0;
    for (const auto& boid : boids)
    {
        EXPECT_TRUE(boid->varyingSpeed);
        EXPECT_FLOAT_EQ(boid->flockSpeedFactor, 0.25f);
        EXPECT_FLOAT_EQ(boid->speedPhases.minSpeed, 12.0f);
        EXPECT_FLOAT_EQ(boid->speedPhases.maxSpeed, 20.0f);
        EXPECT_FLOAT_EQ(boid->speedPhases.acceleration, 40.0f);
        EXPECT_FLOAT_EQ(boid->speedPhases.deceleration, 40.0f);
        // Each fish starts in a phase of its own.
        accelerating += boid->speedPhases.accelerationTimeLeft > 0.0f ? 1 : 0;
    }
    EXPECT_GT(accelerating, 0);
    EXPECT_LT(accelerating, static_cast<int>(boids.size()));

    // The other school keeps its own values.
    EXPECT_FLOAT_EQ(School("Scomber01").area->GetBoids().front()->speedPhases.maxSpeed, 40.0f);

    float slowest = 1e9f;
    float fastest = 0.0f;
    for (int frame = 0; frame < 60; ++frame)
    {
        m_Harness->Frame();
        for (const auto& boid : boids)
        {
            slowest = std::min(slowest, boid->speed);
            fastest = std::max(fastest, boid->speed);
        }
    }
    EXPECT_GE(slowest, 12.0f);
    EXPECT_LE(fastest, 20.0f);
    // The phases reach both limits.
    EXPECT_FLOAT_EQ(slowest, 12.0f);
    EXPECT_FLOAT_EQ(fastest, 20.0f);
}
