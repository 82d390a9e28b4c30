// Schools of fish on the kit: the steering rules, the smoothed frame split,
// the calibration, the boids' making, their pace and a long seeded swim.
#include "OceanScene.h"

#include "Marivelle/Boids/Boid.h"
#include "Marivelle/Boids/BoidArea.h"
#include "Marivelle/Boids/BoidFactory.h"
#include "Marivelle/Units/SpeedPhases.h"

#include <RandomGenerators.h>

#include <OgreSceneNode.h>

#include <gtest/gtest.h>

#include <cmath>

using namespace Marivelle3D;

namespace
{
// A boid that writes down the length of every step it takes.
class RecordingBoid : public Boid
{
public:
    RecordingBoid(Ogre::Entity* entity, Ogre::SceneNode* node, BoidArea* area, std::vector<float>& steps)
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

class BoidTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        scene = new UnitsScene();
        harness = LoadOceanScene(scene);
        ASSERT_TRUE(harness);
        area = std::make_unique<BoidArea>(scene->sceneManager);
        BoidFactory::Register("RecordingBoid", [this](Ogre::Entity* entity, Ogre::SceneNode* node, BoidArea* owner) {
            return new RecordingBoid(entity, node, owner, steps);
        });
    }

    void TearDown() override
    {
        area.reset();
        BoidFactory::Register("RecordingBoid", nullptr);
    }

    // A boid of the kind on the kit's first school fish.
    Boid* AddFish(const std::string& type = "Boid")
    {
        Boid* boid = area->AddBoid(type, "Fish01", "Fish01");
        EXPECT_TRUE(boid);
        return boid;
    }

    UnitsScene* scene = nullptr;
    std::unique_ptr<SceneHarness> harness;
    std::unique_ptr<BoidArea> area;
    std::vector<float> steps;
};
}

TEST_F(BoidTest, AFrameOfNoTimeMovesNoBoid)
{
    for (int i = 0; i < 5; ++i)
        AddFish();
    area->Update(0.1f);
    std::vector<Ogre::Vector3> before;
    for (const auto& boid : area->GetBoids())
        before.push_back(boid->position);
    area->Update(0.0f);
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(before[i], area->GetBoids()[i]->position);
    // The node still shows where the boid is.
    EXPECT_EQ(area->GetBoids().back()->position, scene->sceneManager->getSceneNode("Fish01")->getPosition());
}

TEST_F(BoidTest, ALoneBoidOnlyLevelsOutAndSwims)
{
    Boid* boid = AddFish();
    boid->position = Ogre::Vector3(10.0f, -20.0f, 5.0f);
    boid->heading = Ogre::Vector3(0.6f, 0.0f, 0.8f);
    area->Update(0.0f);
    ASSERT_EQ(boid->position, area->goal);
    area->Update(0.5f);
    // No cohesion, separation or alignment: the heading only loses 2 % of its climb.
    const Ogre::Vector3 heading = Ogre::Vector3(0.6f, 0.0f, 0.8f * 0.98f).normalisedCopy();
    EXPECT_TRUE(boid->heading.positionEquals(heading, 1e-6f)) << boid->heading;
    EXPECT_TRUE(boid->position.positionEquals(Ogre::Vector3(10.0f, -20.0f, 5.0f) + heading * 50.0f, 1e-4f));
}

TEST_F(BoidTest, TheSmoothedUpdateSplitsLongFramesAndDropsTooLongOnes)
{
    AddFish("RecordingBoid");
    area->smoothedUpdate = true;
    area->SetMaxUpdateDelta(0.125f);
    area->SetMaxUpdates(10);
    area->Update(0.0f);
    struct Case
    {
        float dt;
        std::vector<float> steps;
    };
    const Case cases[] = {
        {0.0625f, {0.0625f}},
        {0.3125f, {0.125f, 0.125f, 0.0625f}},
        {0.375f, {0.125f, 0.125f, 0.125f, 0.0f}},
        {1.25f, {0.125f, 0.125f, 0.125f, 0.125f, 0.125f, 0.125f, 0.125f, 0.125f, 0.125f, 0.125f, 0.0f}},
        {1.5f, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.dt);
        steps.clear();
        area->Update(c.dt);
        EXPECT_EQ(c.steps, steps);
    }
    EXPECT_EQ(0.125f, area->GetMaxUpdateDelta());
}

TEST_F(BoidTest, AddingABoidMeasuresTheStepAgainAndUnknownNamesAddNone)
{
    AddFish("RecordingBoid");
    area->Update(0.05f);
    EXPECT_EQ((std::vector<float>{0.0f, 0.05f}), steps);
    steps.clear();
    area->Update(0.05f);
    EXPECT_EQ((std::vector<float>{0.05f}), steps);

    AddFish();
    steps.clear();
    area->Update(0.05f);
    EXPECT_EQ((std::vector<float>{0.0f, 0.05f}), steps) << "the calibration's step of 0 runs first";

    EXPECT_FALSE(area->AddBoid("Boid", "NoSuchFish", "Fish01"));
    EXPECT_FALSE(area->AddBoid("Boid", "Fish01", "NoSuchNode"));
    EXPECT_FALSE(area->AddBoid("NoSuchKind", "Fish01", "Fish01"));
    EXPECT_EQ(2u, area->GetBoids().size());
}

TEST_F(BoidTest, ABoidOnAFaceOfTheBoxIsOutsideAndTurnsInward)
{
    area->position = Ogre::Vector3(100.0f, 0.0f, 0.0f);
    area->dimensions = Ogre::Vector3(200.0f, 100.0f, 50.0f);
    Boid* boid = AddFish();
    const struct
    {
        Ogre::Vector3 place;
        bool inside;
    } cases[] = {{{199.9f, 0.0f, 0.0f}, true},  {{200.0f, 0.0f, 0.0f}, false}, {{0.0f, 0.0f, 0.0f}, false},
                 {{100.0f, 50.0f, 0.0f}, false}, {{100.0f, 0.0f, -25.0f}, false}};
    for (const auto& c : cases)
    {
        boid->position = c.place;
        EXPECT_EQ(c.inside, boid->IsInsideArea()) << c.place;
    }

    boid->position = Ogre::Vector3(200.0f, 0.0f, 0.0f);
    boid->heading = Ogre::Vector3::UNIT_Y;
    boid->verticalDamping = 1.0f;
    boid->speed = 0.0f;
    area->Update(0.5f);
    EXPECT_LT(boid->heading.x, -0.1f) << "pulled back toward the centre";
}

TEST_F(BoidTest, ARadiusOfZeroSwitchesSeparationOrAlignmentOff)
{
    struct Case
    {
        float separationRadius;
        float alignmentRadius;
        bool turns;
    };
    const Case cases[] = {{0.0f, 0.0f, false}, {-1.0f, -1.0f, false}, {100.0f, 0.0f, true}, {0.0f, 100.0f, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.separationRadius << " " << c.alignmentRadius);
        area = std::make_unique<BoidArea>(scene->sceneManager);
        Boid* first = AddFish();
        Boid* second = AddFish();
        first->position = Ogre::Vector3(0.0f, 0.0f, 0.0f);
        second->position = Ogre::Vector3(0.0f, 10.0f, 0.0f);
        first->heading = Ogre::Vector3::UNIT_X;
        second->heading = Ogre::Vector3::UNIT_Z;
        for (Boid* boid : {first, second})
        {
            boid->centerOfMassFactor = 0.0f;
            boid->separationRadius = c.separationRadius;
            boid->alignmentRadius = c.alignmentRadius;
            boid->verticalDamping = 1.0f;
            boid->speed = 0.0f;
        }
        area->Update(0.5f);
        EXPECT_EQ(c.turns, !first->heading.positionEquals(Ogre::Vector3::UNIT_X, 1e-6f)) << first->heading;
    }
}

TEST_F(BoidTest, ARandomScaleOfOneValueGivesThatScale)
{
    for (int i = 0; i < 4; ++i)
        AddFish();
    area->SetRandomScale(0.7f, 0.7f);
    for (const auto& boid : area->GetBoids())
        EXPECT_EQ(0.7f, boid->scale);
    EXPECT_EQ(Ogre::Vector3(0.7f), scene->sceneManager->getSceneNode("Fish01")->getScale());
}

TEST_F(BoidTest, TwoHundredBoidsSwimSixHundredStepsInsideTheirBox)
{
    area->dimensions = Ogre::Vector3(600.0f, 600.0f, 300.0f);
    for (int i = 0; i < 200; ++i)
        AddFish();
    // Two at one spot: neither pushes the other anywhere undefined.
    area->GetBoids()[1]->position = area->GetBoids()[0]->position;
    for (const auto& boid : area->GetBoids())
    {
        boid->speed = 60.0f;
        boid->separationRadius = 30.0f;
        boid->alignmentRadius = 60.0f;
        boid->wobble = true;
    }
    area->SetRandomScale(4.0f, 8.0f);
    const Ogre::Vector3 margin(150.0f);
    for (int step = 0; step < 600; ++step)
        area->Update(1.0f / 30.0f);
    for (const auto& boid : area->GetBoids())
    {
        ASSERT_FALSE(std::isnan(boid->position.x) || std::isnan(boid->position.y) || std::isnan(boid->position.z));
        ASSERT_FALSE(std::isnan(boid->heading.x) || std::isnan(boid->heading.y) || std::isnan(boid->heading.z));
        EXPECT_NEAR(1.0f, boid->heading.length(), 1e-4f);
        const Ogre::Vector3 distance = boid->position - area->position;
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_LT(std::fabs(distance[axis]), area->dimensions[axis] / 2.0f + margin[axis]) << boid->position;
    }
}

TEST(SpeedPhasesTest, PhasesTakeTurnsWithDrawnTimesAndTheSpeedStaysWithinItsLimits)
{
    SpeedPhases pace;
    pace.minSpeed = 10.0f;
    pace.maxSpeed = 20.0f;
    pace.acceleration = 4.0f;
    pace.deceleration = 2.0f;
    pace.accelerationTimeMin = 1.0f;
    pace.accelerationTimeMax = 1.5f;
    pace.decelerationTimeMin = 3.0f;
    pace.decelerationTimeMax = 4.0f;
    pace.accelerationTimeLeft = 0.75f;
    pace.decelerationTimeLeft = 0.0f;

    float speed = 12.0f;
    EXPECT_EQ(pace.Advance(0.5f, speed), SpeedPhases::Phase::Accelerating);
    EXPECT_FLOAT_EQ(speed, 14.0f);
    // The phase runs out: the next one's time is drawn from its own range.
    EXPECT_EQ(pace.Advance(0.5f, speed), SpeedPhases::Phase::Accelerating);
    EXPECT_FLOAT_EQ(speed, 16.0f);
    EXPECT_GE(pace.decelerationTimeLeft, 3.0f);
    EXPECT_LT(pace.decelerationTimeLeft, 4.0f);
    EXPECT_EQ(pace.Advance(0.5f, speed), SpeedPhases::Phase::Decelerating);
    EXPECT_FLOAT_EQ(speed, 15.0f);

    // Long phases meet the limits and stop there.
    pace.decelerationTimeLeft = 100.0f;
    for (int i = 0; i < 20; ++i)
        pace.Advance(0.5f, speed);
    EXPECT_FLOAT_EQ(speed, 10.0f);
    pace.decelerationTimeLeft = 0.0f;
    pace.accelerationTimeLeft = 100.0f;
    for (int i = 0; i < 20; ++i)
        pace.Advance(0.5f, speed);
    EXPECT_FLOAT_EQ(speed, 20.0f);

    // Neither time left: a speed out of the limits is only brought back within them.
    pace.accelerationTimeLeft = 0.0f;
    speed = 35.0f;
    EXPECT_EQ(pace.Advance(0.5f, speed), SpeedPhases::Phase::Steady);
    EXPECT_FLOAT_EQ(speed, 20.0f);

    EXPECT_FLOAT_EQ(pace.Ratio(15.0f), 0.5f);
    pace.maxSpeed = 10.0f;
    EXPECT_FLOAT_EQ(pace.Ratio(15.0f), 0.0f);
    pace.maxSpeed = 5.0f;
    EXPECT_FLOAT_EQ(pace.Ratio(15.0f), 0.0f);
}

TEST(SpeedPhasesTest, TheStartingPhaseIsEitherWithATimeFromItsRange)
{
    SharedRandom().seed(3);
    int accelerating = 0;
    for (int i = 0; i < 200; ++i)
    {
        SpeedPhases pace;
        pace.accelerationTimeMin = 1.0f;
        pace.accelerationTimeMax = 2.0f;
        pace.decelerationTimeMin = 6.0f;
        pace.decelerationTimeMax = 8.0f;
        pace.DrawStartingPhase();
        ASSERT_TRUE((pace.accelerationTimeLeft > 0.0f) != (pace.decelerationTimeLeft > 0.0f));
        if (pace.accelerationTimeLeft > 0.0f)
        {
            ++accelerating;
            EXPECT_GE(pace.accelerationTimeLeft, 1.0f);
            EXPECT_LT(pace.accelerationTimeLeft, 2.0f);
        }
        else
        {
            EXPECT_GE(pace.decelerationTimeLeft, 6.0f);
            EXPECT_LT(pace.decelerationTimeLeft, 8.0f);
        }
    }
    EXPECT_GT(accelerating, 60);
    EXPECT_LT(accelerating, 140);
}

TEST_F(BoidTest, TheFlockSpeedFactorDrawsBoidsToTheSchoolsMeanPaceWithoutOvershooting)
{
    struct Case
    {
        float factor;
        float slow;
        float fast;
    };
    // Speeds 10 and 30 (mean 20) over one step of half a second.
    const Case cases[] = {
        {0.0f, 10.0f, 30.0f},
        {1.0f, 15.0f, 25.0f},
        {4.0f, 20.0f, 20.0f},
    };
    Boid* slow = AddFish();
    Boid* fast = AddFish();
    area->Update(0.0f);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.factor);
        slow->speed = 10.0f;
        fast->speed = 30.0f;
        slow->flockSpeedFactor = fast->flockSpeedFactor = c.factor;
        const Ogre::Vector3 from = slow->position;
        area->Update(0.5f);
        EXPECT_FLOAT_EQ(area->flockSpeed, 20.0f);
        EXPECT_FLOAT_EQ(slow->speed, c.slow);
        EXPECT_FLOAT_EQ(fast->speed, c.fast);
        // The step is swum at the new pace.
        EXPECT_NEAR(slow->position.distance(from), c.slow * 0.5f, 1e-3f);
    }

    // With a speed model the phases follow the matching and hold the boid within its limits.
    slow->speed = 10.0f;
    fast->speed = 30.0f;
    slow->flockSpeedFactor = 1.0f;
    slow->varyingSpeed = true;
    slow->speedPhases.minSpeed = 12.0f;
    slow->speedPhases.maxSpeed = 40.0f;
    slow->speedPhases.acceleration = 6.0f;
    slow->speedPhases.accelerationTimeLeft = 10.0f;
    slow->speedPhases.decelerationTimeLeft = 0.0f;
    area->Update(0.5f);
    EXPECT_FLOAT_EQ(slow->speed, 15.0f + 3.0f);
}
