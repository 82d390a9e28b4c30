#include "CarBench.h"

#include <TestRerun.h>

#include <OgreSceneNode.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

using Town3D::Car;

namespace
{
const std::vector<Ogre::Vector3> kLongStraight = {{0, 0, 0}, {100, 0, 0}, {200, 0, 0}};
}

TEST(CarTest, ClonesAreNumberedAcrossTheProcessAndMarkParkedCars)
{
    if (TestRerun::InANewProcess())
        return;
    CarBench bench;
    bench.AddTemplate("Sedan_01", 2.7f);
    Car moving;
    Car parked;
    ASSERT_TRUE(moving.Setup(bench.Manager(), "Sedan_01", "Cars", false));
    ASSERT_TRUE(parked.Setup(bench.Manager(), "Sedan_01", "Cars", true));
    EXPECT_EQ("Sedan_01_FA_CarClone_01", moving.m_rootNode->getName());
    EXPECT_EQ("Sedan_01_FA_CarCloneStatic_02", parked.m_rootNode->getName());
    EXPECT_EQ("Sedan_01_RA_CarClone_01", moving.m_rearAxleNode->getName());
    EXPECT_EQ("Sedan_01_CarClone_01", moving.m_bodyNode->getName());
    EXPECT_NEAR(2.7f, moving.m_wheelbase, 1e-5f);
    ASSERT_EQ(1u, moving.m_rearLights.size());
    EXPECT_EQ("bb2_Sedan_01_Halo_back01_CarClone_01", moving.m_rearLights.front()->getName());
    for (const Car::Wheel& wheel : moving.m_wheels)
        EXPECT_NE(nullptr, wheel.node);
    EXPECT_GE(moving.m_maxSpeed, 5.0f);
    EXPECT_LT(moving.m_maxSpeed, 6.0f);
}

TEST(CarTest, SetupFailsWithoutTheFrontAxleRearAxleBodyOrAName)
{
    CarBench bench;
    bench.AddTemplate("NoRear", 2.0f, {false, true});
    bench.AddTemplate("NoBody", 2.0f, {true, false});
    struct Case
    {
        Ogre::SceneManager* manager;
        const char* templateName;
    };
    const Case cases[] = {{bench.Manager(), "NoRear"}, {bench.Manager(), "NoBody"}, {bench.Manager(), "Missing"},
                          {bench.Manager(), ""}, {nullptr, "NoRear"}};
    for (const Case& c : cases)
    {
        Car car;
        EXPECT_FALSE(car.Setup(c.manager, c.templateName, "Vans", false)) << c.templateName;
        EXPECT_EQ("Vans", car.m_kind);
    }
}

TEST(CarTest, ARouteShorterThanTheWheelbaseEndsAtOnce)
{
    CarBench bench;
    bench.AddTemplate("Bus_01", 6.0f);
    auto car = bench.MakeCar("Bus_01");
    auto road = bench.Road({{0, 0, 0}, {4, 0, 0}});
    car->SetPath(road);
    EXPECT_FLOAT_EQ(4.0f, car->m_position);
    car->m_state = Car::kDriving;
    EXPECT_FALSE(car->Update(0.01f));

    // Off the road it is hidden below the town.
    car->SetPath(nullptr);
    EXPECT_EQ(Car::kOffRoadPosition, car->m_rootNode->getPosition());
    EXPECT_FALSE(car->Update(0.01f));
}

TEST(CarTest, SpeedFollowsStateLeaderAndBrakesHardOnlyForAStop)
{
    CarBench bench;
    bench.AddTemplate("Sedan_01", 2.7f);
    auto leaderRoad = bench.Road({{0, 500, 0}, {200, 500, 0}});
    struct Case
    {
        int state;
        float speed;
        float leaderSpeed; // below 0: no leader
        float acceleration;
        float target;
    };
    const Case cases[] = {
        {Car::kDriving, 3.0f, -1.0f, 2.0f, 5.0f},
        {Car::kStopping, 3.0f, -1.0f, -5.0f, 0.0f},
        {Car::kFinishing, 3.0f, -1.0f, -5.0f, 0.0f},
        {Car::kStopped, 3.0f, -1.0f, -5.0f, 0.0f},
        // A slower leader caps the target at 0.95 of its speed: 3.0 per s².
        {Car::kDriving, 5.0f, 4.0f, -3.0f, 3.8f},
        {Car::kDriving, 5.0f, 3.0f, -3.0f, 2.85f},
        // Top speed above 1.9 times the leader's: stop behind it.
        {Car::kDriving, 5.0f, 2.0f, -5.0f, 0.0f},
        {Car::kDriving, 2.0f, 10.0f, 2.0f, 5.0f},
    };
    for (const Case& c : cases)
    {
        auto car = bench.MakeCar("Sedan_01");
        car->SetPath(bench.Road(kLongStraight));
        car->m_maxSpeed = 5.0f;
        car->m_state = c.state;
        car->m_speed = c.speed;
        if (c.leaderSpeed >= 0.0f)
        {
            auto leader = bench.MakeCar("Sedan_01");
            leader->SetPath(leaderRoad);
            leader->m_state = Car::kDriving;
            leader->m_speed = c.leaderSpeed;
            car->m_leader = leader;
        }
        car->Update(0.01f);
        EXPECT_FLOAT_EQ(c.acceleration, car->m_currentAcceleration) << c.state << " " << c.leaderSpeed;
        // Rounding makes even a straight road bend a little.
        EXPECT_NEAR(c.target, car->m_targetSpeed, 0.01f) << c.state << " " << c.leaderSpeed;
        EXPECT_NEAR(c.speed + c.acceleration * 0.01f, car->m_speed, 1e-5f);
        car->SetPath(nullptr);
    }
}

TEST(CarTest, PredictsACollisionWhenProbesComeWithinBothRadii)
{
    CarBench bench;
    bench.AddTemplate("Sedan_01", 2.0f);
    auto road = bench.Road(kLongStraight);
    auto first = bench.MakeCar("Sedan_01");
    auto second = bench.MakeCar("Sedan_01");
    first->SetPath(road);
    second->SetPath(road);
    first->m_position = 10.0f;
    // Our front probe at 10.5; its rear probe at position - 2.0 - 0.5.
    struct Case
    {
        float otherPosition;
        bool predicted;
    };
    for (const Case& c : {Case{14.6f, true}, Case{14.8f, false}, Case{40.0f, false}})
    {
        second->m_position = c.otherPosition;
        float distance = -1.0f;
        EXPECT_EQ(c.predicted, first->PredictCollision(second, &distance)) << c.otherPosition;
        if (c.predicted)
        {
            EXPECT_EQ(0.0f, distance);
        }
        // The car ahead never foresees one behind it.
        EXPECT_FALSE(second->PredictCollision(first)) << c.otherPosition;
    }
    // The same place on a parallel road: the probes follow the car there.
    second->m_position = 14.6f;
    ASSERT_TRUE(first->PredictCollision(second));
    second->SetPath(bench.Road({{0, 50, 0}, {100, 50, 0}, {200, 50, 0}}));
    second->m_position = 14.6f;
    EXPECT_FALSE(first->PredictCollision(second));
    second->SetPath(road);
    // Driving up to a standing car: foreseen a little ahead, with the way there.
    second->m_position = 19.0f;
    first->m_speed = 5.0f;
    first->m_maxSpeed = 5.0f;
    float distance = 0.0f;
    EXPECT_TRUE(first->PredictCollision(second, &distance));
    EXPECT_NEAR(4.5f, distance, 1e-3f);
    EXPECT_FALSE(first->PredictCollision(first));
}

TEST(CarTest, DistanceToAddsBothCarsLengthsAndHasNoneWithoutARoute)
{
    CarBench bench;
    bench.AddTemplate("Sedan_01", 2.0f);
    auto road = bench.Road(kLongStraight);
    auto first = bench.MakeCar("Sedan_01");
    auto second = bench.MakeCar("Sedan_01");
    EXPECT_EQ(3.4028235e38f, first->DistanceTo(second));
    first->SetPath(road);
    EXPECT_EQ(3.4028235e38f, first->DistanceTo(second));
    EXPECT_EQ(3.4028235e38f, first->DistanceTo(nullptr));
    second->SetPath(road);
    first->m_position = 10.0f;
    second->m_position = 20.0f;
    // 10 between the front axles + 0.5 + 2.0 + 1.7 + 0.5 (the line walked by its sampled length).
    EXPECT_NEAR(14.7f, first->DistanceTo(second), 0.1f);
}

TEST(CarTest, RearLightsGrowWhileTheCarStopsOrStands)
{
    CarBench bench;
    bench.AddTemplate("Sedan_01", 2.0f);
    auto car = bench.MakeCar("Sedan_01");
    car->SetPath(bench.Road(kLongStraight));
    Ogre::SceneNode* light = car->m_rearLights.front();
    light->setScale(1, 1, 0.25f);
    const std::pair<int, float> cases[] = {
        {Car::kDriving, 1.0f}, {Car::kStopping, 1.5f}, {Car::kStopped, 1.5f}, {Car::kFinishing, 1.0f}};
    for (const auto& [state, scale] : cases)
    {
        car->m_state = state;
        car->Update(0.01f);
        EXPECT_EQ(Ogre::Vector3(scale, scale, 0.25f), light->getScale()) << state;
    }
}

TEST(CarTest, WheelsRollTwoRadiansPerUnitForADiameterOfOne)
{
    CarBench bench;
    bench.AddTemplate("Sedan_01", 2.0f);
    auto car = bench.MakeCar("Sedan_01");
    car->SetPath(bench.Road(kLongStraight));
    car->m_state = Car::kDriving;
    for (int i = 0; i < 10; ++i)
        car->Update(0.05f);
    const float start = car->m_rootNode->getPosition().x;
    const float spins[4] = {car->m_wheels[0].spin, car->m_wheels[1].spin, car->m_wheels[2].spin,
                            car->m_wheels[3].spin};
    for (int i = 0; i < 50; ++i)
        ASSERT_TRUE(car->Update(0.05f));
    const float travelled = car->m_rootNode->getPosition().x - start;
    EXPECT_GT(travelled, 5.0f);
    for (int w = 0; w < 4; ++w)
        EXPECT_NEAR(-2.0f * travelled, car->m_wheels[w].spin - spins[w], 1e-2f) << w;
    // The car faces along the road, its front axle on it.
    EXPECT_NEAR(0.0f, car->m_rootNode->getPosition().y, 1e-4f);
    EXPECT_TRUE(car->m_rootNode->getOrientation().equals(Ogre::Quaternion::IDENTITY, Ogre::Degree(0.01f)));
    EXPECT_NEAR(0.0f, car->m_steering, 1e-4f);
}
