#include "SceneryTestKit.h"

#include <HeadlessSceneRoot.h>

#include <Boid.h>
#include <BoidArea.h>
#include <BoidFactory.h>
#include <DebugLines.h>
#include <SphereObstacle.h>
#include <TuningControl.h>

#include <OgreEntity.h>
#include <OgreMath.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <regex>
#include <thread>

namespace
{
// A boid that writes down the length of every step it is given.
class RecordingBoid : public Boid
{
public:
    RecordingBoid(Ogre::Entity* entity, Ogre::SceneNode* node, const BoidArea& area, std::vector<float>& steps)
        : Boid(entity, node, area)
        , m_Steps(steps)
    {
    }

    void Update(float dt) override
    {
        m_Steps.push_back(dt);
        Boid::Update(dt);
    }

private:
    std::vector<float>& m_Steps;
};

class BoidsTest : public ::testing::Test
{
protected:
    BoidsTest()
    {
        PlaceEntity(Scene(), "Bird", MakeTexturedMesh("BirdMesh", {Box({-1, -2, -0.5f}, {1, 2, 0.5f}, "BaseWhite")}));
    }

    Ogre::SceneManager* Scene() const { return m_Root.GetSceneManager(); }

    // The values a scene's values file would hold, under "Boids.".
    void SetValues(const std::vector<std::pair<std::string, float>>& values)
    {
        for (const auto& [name, value] : values)
        {
            m_Tuning.GetParameter("Boids." + name, value);
            m_Tuning.SetParameter("Boids." + name, value);
        }
    }

    std::vector<std::pair<std::string, float>> FlockValues() const
    {
        return {{"SetToAll.Scale", 1},
                {"SetToAll.CenterOfMassFactor", 1},
                {"SetToAll.CollisionFactor", 1},
                {"SetToAll.CollisionCheckRadius", 100},
                {"SetToAll.AreaDimensionsFactor", 4},
                {"SetToAll.FlockDirectionFactor", 1},
                {"SetToAll.FlockDirectionCheckRadius", 150},
                {"SetToAll.ZAxizMovementFactor", 0.98f},
                {"SetToAll.ObstacleCheckDistance", 100},
                {"SetToAll.ObstacleCorrectionFactor", 1},
                {"SetToAll.Speed", 100},
                {"MaxUpdateDelta", 0.1f},
                {"MaxUpdates", 10},
                {"AreaDimension.x", 300},
                {"AreaDimension.y", 300},
                {"AreaDimension.z", 200},
                {"AreaPosition.z", 50},
                {"Noise.Scale.x", 1},
                {"Noise.Scale.y", 1},
                {"Noise.Scale.z", 1},
                {"Noise.Frequency.x", 1},
                {"Noise.Frequency.y", 1},
                {"Noise.Frequency.z", 1},
                {"WingWaveSpeed.Min", 4},
                {"WingWaveSpeed.Max", 5},
                {"Roll.Strength", 4},
                {"Roll.MaxAngle", 30}};
    }

    // The steps an empty area with one recording boid runs for one frame of dt.
    std::vector<float> StepsOfAFrame(float dt, bool smoothed)
    {
        std::vector<float> steps;
        BoidFactory::Register("Recording", [&steps](Ogre::Entity* e, Ogre::SceneNode* n, const BoidArea& a) {
            return std::make_shared<RecordingBoid>(e, n, a, steps);
        });
        BoidArea area(Scene());
        area.m_SmoothedUpdate = smoothed;
        area.AddBoid("Recording", "Bird", "Bird");
        area.Update(0.0f);
        steps.clear();
        area.Update(dt);
        BoidFactory::Unregister("Recording");
        return steps;
    }

    HeadlessSceneRoot m_Root;
    TuningControl m_Tuning;
    SteppedClock m_Clock;
    SeededRandom m_Random{77u};
};
}

TEST_F(BoidsTest, TheFlockClonesTheTemplateOncePerMember)
{
    BoidArea area(Scene(), &m_Tuning, 4, "Bird", "", "Boids.");

    EXPECT_TRUE(m_Tuning.HasParameter("Boids.NumBoids_5"));
    EXPECT_FLOAT_EQ(15.0f, m_Tuning.GetParameter("Boids.NumBoids_5", 0).Value);
    ASSERT_EQ(15u, area.GetBoids().size());
    EXPECT_FALSE(Scene()->getEntity("Bird")->isVisible());

    const std::regex cloneName("Bird_clone([0-9]+)");
    std::vector<int> numbers;
    for (const auto& [name, object] : Scene()->getMovableObjects("Entity"))
    {
        if (name == "Bird")
            continue;
        std::smatch match;
        ASSERT_TRUE(std::regex_match(name, match, cloneName)) << name;
        numbers.push_back(std::stoi(match[1]));
        EXPECT_TRUE(object->isVisible());
        EXPECT_EQ(name, object->getParentSceneNode()->getName());
        EXPECT_EQ(Scene()->getRootSceneNode(), object->getParentSceneNode()->getParent());
    }
    ASSERT_EQ(15u, numbers.size());
    std::sort(numbers.begin(), numbers.end());
    for (size_t i = 1; i < numbers.size(); ++i)
        EXPECT_EQ(numbers[i - 1] + 1, numbers[i]) << "consecutive counter values";
}

TEST_F(BoidsTest, TheCountIndexPicksOneOfFiveCounts)
{
    SetValues({{"NumBoids_2", 4}});
    BoidArea picked(Scene(), &m_Tuning, 1, "Bird", "", "Boids.");
    EXPECT_EQ(4u, picked.GetBoids().size());
    BoidArea outside(Scene(), &m_Tuning, 5, "Bird", "", "Boids.");
    EXPECT_TRUE(outside.GetBoids().empty());
    BoidArea noTemplate(Scene(), &m_Tuning, 1, "Nobody", "", "Boids.");
    EXPECT_TRUE(noTemplate.GetBoids().empty());
}

TEST_F(BoidsTest, SmoothedUpdateSplitsLongFrames)
{
    struct Case
    {
        float dt;
        bool smoothed;
        std::vector<float> steps;
    };
    const Case cases[] = {
        {0.35f, true, {0.1f, 0.1f, 0.1f, 0.05f}},
        {2.0f, true, std::vector<float>(10, 0.2f)},
        {1.5f, true, std::vector<float>(10, 0.15f)},
        {0.05f, true, {0.05f}},
        {0.35f, false, {0.35f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.dt << (c.smoothed ? " smoothed" : ""));
        const std::vector<float> steps = StepsOfAFrame(c.dt, c.smoothed);
        ASSERT_EQ(c.steps.size(), steps.size());
        for (size_t i = 0; i < steps.size(); ++i)
            EXPECT_NEAR(c.steps[i], steps[i], 1e-6f);
    }
}

TEST_F(BoidsTest, SettingsFollowTheirParameters)
{
    SetValues(FlockValues());
    SetValues({{"NumBoids_1", 3}});
    BoidArea area(Scene(), &m_Tuning, 0, "Bird", "", "Boids.");
    ASSERT_EQ(3u, area.GetBoids().size());

    m_Tuning.SetParameter("Boids.SetToAll.Speed", 42.0f);
    for (const auto& boid : area.GetBoids())
        EXPECT_EQ(42.0f, boid->m_Speed);

    const struct
    {
        float value;
        int32_t stored;
    } updates[] = {{0.0f, 1}, {-3.0f, 1}, {2.7f, 2}};
    for (const auto& u : updates)
    {
        m_Tuning.SetParameter("Boids.MaxUpdates", u.value);
        EXPECT_EQ(u.stored, area.m_MaxUpdates) << u.value;
    }

    m_Tuning.SetParameter("Boids.AreaPosition.x", 7.0f);
    EXPECT_EQ(Ogre::Vector3(7, 0, 50), area.GetAreaCenter());
    EXPECT_TRUE(area.GetBoids()[0]->m_Wobble);
}

TEST_F(BoidsTest, AFlockStaysNearItsBoxAndNeverRollsPastTheLimit)
{
    SetValues(FlockValues());
    BoidArea area(Scene(), &m_Tuning, 4, "Bird", "", "Boids.");
    ASSERT_EQ(15u, area.GetBoids().size());
    // At 100 units a second and an area pull of 4 a bird turns back on a
    // radius of some 25 units, but its neighbours' pulls can hold it on its
    // way out for a while (other seeds overshoot by 30 to 140 units).
    const float margin = 150.0f;
    const float limit = Ogre::Math::DegreesToRadians(30.0f);
    float strongestRoll = 0.0f;
    for (int step = 0; step < 600; ++step)
    {
        m_Clock.Step(1.0f / 60.0f);
        area.Update(1.0f / 60.0f);
        for (const auto& boid : area.GetBoids())
        {
            const Ogre::Vector3 offset = boid->m_Position - area.GetAreaCenter();
            const Ogre::Vector3 half = area.GetAreaDimensions() * 0.5f + margin;
            ASSERT_TRUE(std::fabs(offset.x) < half.x && std::fabs(offset.y) < half.y && std::fabs(offset.z) < half.z)
                << "step " << step << ": " << boid->m_Position;
            ASSERT_LE(std::fabs(boid->m_BankAngle), limit + 1e-6f);
            strongestRoll = std::max(strongestRoll, std::fabs(boid->m_BankAngle));
        }
    }
    EXPECT_GT(strongestRoll, 0.01f) << "the birds do bank into their turns";

}

TEST_F(BoidsTest, TheNodeLooksAlongTheHeadingAndRollsAboutIt)
{
    BoidArea area(Scene());
    const auto boid = area.AddBoid("Boid", "Bird", "Bird");
    ASSERT_TRUE(boid);
    boid->m_Direction = boid->m_PreviousDirection = Ogre::Vector3(1, 1, 0).normalisedCopy();
    boid->m_Position = Ogre::Vector3(5, 6, 7);
    boid->m_BankAngle = 0.5f;
    boid->m_BankStrength = 1.0f;
    boid->m_MaxBankAngle = 90.0f;
    boid->m_Scale = 2.0f;
    boid->Move();

    const Ogre::SceneNode* node = Scene()->getSceneNode("Bird");
    EXPECT_EQ(Ogre::Vector3(5, 6, 7), node->getPosition());
    EXPECT_EQ(Ogre::Vector3(2, 2, 2), node->getScale());
    EXPECT_FLOAT_EQ(0.5f * 0.97f, boid->m_BankAngle) << "straight flight lets the roll fade";
    const Ogre::Vector3 forward = node->getOrientation() * Ogre::Vector3::UNIT_Y;
    EXPECT_TRUE(forward.positionEquals(boid->m_Direction, 1e-5f)) << forward;
    const Ogre::Vector3 up = node->getOrientation() * Ogre::Vector3::UNIT_Z;
    EXPECT_NEAR(0.485f, up.angleBetween(Ogre::Vector3::UNIT_Z).valueRadians(), 1e-3f) << "rolled off the vertical";
}

TEST_F(BoidsTest, AZeroStepOnlyPlacesTheNodes)
{
    BoidArea area(Scene());
    const auto boid = area.AddBoid("Boid", "Bird", "Bird");
    const Ogre::Vector3 position = boid->m_Position;
    const Ogre::Vector3 direction = boid->m_Direction;
    area.Update(0.0f);
    area.Update(0.0f);
    EXPECT_EQ(position, boid->m_Position);
    EXPECT_EQ(direction, boid->m_Direction);
    EXPECT_EQ(position, Scene()->getSceneNode("Bird")->getPosition());
}

TEST_F(BoidsTest, BoidsSteerAroundObstacles)
{
    const Ogre::Vector3 centre(100, 0, 0);
    Ogre::SceneNode* rock =
        PlaceEntity(Scene(), "Rock", MakeTexturedMesh("RockMesh", {Box({-20, -20, -20}, {20, 20, 20}, "BaseWhite")}),
                    centre)
            ->getParentSceneNode();
    BoidArea area(Scene());
    area.GetObstacles().push_back(SphereObstacle::Create(rock));
    const auto boid = area.AddBoid("Boid", "Bird", "Bird");
    boid->m_Position = Ogre::Vector3(-140, 0, 0);
    boid->m_Direction = boid->m_PreviousDirection = Ogre::Vector3::UNIT_X;
    boid->m_ObstacleWeight = 3.0f;
    float farthest = boid->m_Position.x;
    for (int step = 0; step < 240; ++step)
    {
        area.Update(1.0f / 60.0f);
        ASSERT_GT(boid->m_Position.distance(centre), 20.0f) << "step " << step << ": " << boid->m_Position;
        farthest = std::max(farthest, boid->m_Position.x);
    }
    EXPECT_GT(farthest, 120.0f) << "flew past it";
}

TEST_F(BoidsTest, MissingPartsAndUnknownKinds)
{
    BoidArea area(Scene());
    EXPECT_FALSE(area.AddBoid("Boid", "Nobody", "Bird"));
    EXPECT_FALSE(area.AddBoid("Boid", "Bird", "Nowhere"));
    EXPECT_THROW(area.AddBoid("Fish", "Bird", "Bird"), std::bad_function_call);
    EXPECT_EQ(nullptr, area.CloneEntity(nullptr));
}

TEST_F(BoidsTest, KindsComeAndGoWhileAnotherThreadMakesBoids)
{
    // A scene tearing down (or loading) on one thread while another loads on a second.
    BoidArea area(Scene());
    int made = 0;
    BoidFactory::Register("Counted", [&made](Ogre::Entity*, Ogre::SceneNode*, const BoidArea&) {
        ++made;
        return std::shared_ptr<Boid>();
    });
    // Kinds named on both sides of "Counted", so that the table keeps reshaping.
    std::vector<std::string> names;
    for (char first = 'A'; first <= 'Z'; ++first)
        names.push_back(std::string(1, first) + "Kind");
    const int kRounds = 20000;
    std::thread kinds([&names] {
        for (int round = 0; round < kRounds / 26; ++round)
        {
            for (const std::string& name : names)
                BoidFactory::Register(name, [](Ogre::Entity*, Ogre::SceneNode*, const BoidArea&) {
                    return std::shared_ptr<Boid>();
                });
            for (const std::string& name : names)
                BoidFactory::Unregister(name);
        }
    });
    for (int i = 0; i < kRounds; ++i)
        BoidFactory::Create("Counted", nullptr, nullptr, area);
    kinds.join();
    BoidFactory::Unregister("Counted");

    EXPECT_EQ(kRounds, made);
    EXPECT_THROW(BoidFactory::Create("AKind", nullptr, nullptr, area), std::bad_function_call);
}

TEST_F(BoidsTest, TheDebugBoxHasTwelveWhiteEdges)
{
    SetValues({{"AreaPosition.Sky.x", 10}, {"AreaDimension.Sky.x", 2}, {"AreaDimension.Sky.y", 4},
               {"AreaDimension.Sky.z", 6}});
    BoidArea area(Scene(), &m_Tuning, 0, "Bird", "Sky", "Boids.");
    DebugLines lines;
    area.DrawDebugBox(lines);
    ASSERT_EQ(12u, lines.GetSegments().size());
    float total = 0.0f;
    for (const DebugLines::Segment& segment : lines.GetSegments())
    {
        EXPECT_EQ(Ogre::ColourValue::White, segment.Colour);
        total += segment.Start.distance(segment.End);
        EXPECT_TRUE(std::fabs(segment.Start.x - 10.0f) == 1.0f) << segment.Start;
    }
    EXPECT_FLOAT_EQ(4 * (2 + 4 + 6), total);
}
