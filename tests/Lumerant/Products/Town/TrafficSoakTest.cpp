#include "TrafficScene.h"

#include <RandomGenerators.h>

#include <OgreCamera.h>
#include <OgreMovableObject.h>
#include <OgreSceneNode.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

using Town3D::Car;
using Town3D::CarSystem;

namespace
{
constexpr float kFrame = 1.0f / 60.0f;

// The pack's traffic with three kinds and its camera, stepped frame by
// frame with the engine clock.
class SoakTraffic
{
public:
    SoakTraffic()
    {
        TownTrafficRandom().seed(5);
        SharedRandom().seed(5);
        system.m_kinds.push_back(KindOf("Cars", 10, {"Sedan_01", "Pickup_01", "Pickup_03_02", "Police_01"}));
        system.m_kinds.push_back(KindOf("Buses", 2, {"Bus_01"}));
        system.Init(scene.Manager());
        Ogre::Camera* overview = scene.Manager()->createCamera("Overview");
        overview->setFOVy(Ogre::Degree(90));
        overview->setNearClipDistance(1.0f);
        overview->setFarClipDistance(10000.0f);
        scene.Manager()->getRootSceneNode()->createChildSceneNode("OverviewNode", Ogre::Vector3(0, 0, 3000))
            ->attachObject(overview);
        cameras = {scene.Manager()->getCamera("Camera01"), overview, nullptr};
    }

    // A frame; the number of cars that went on the road in it.
    int Frame()
    {
        std::vector<const Town3D::CarPath*> routes;
        for (const auto& car : system.m_cars)
            routes.push_back(car->m_path.get());
        scene.Advance(kFrame);
        system.Update(kFrame, 0.01f, true);
        int spawned = 0;
        for (size_t i = 0; i < routes.size(); ++i)
            spawned += !routes[i] && system.m_cars[i]->m_path;
        return spawned;
    }

    size_t OnTheRoad() const
    {
        return static_cast<size_t>(
            std::count_if(system.m_cars.begin(), system.m_cars.end(), [](const auto& car) { return car->m_path; }));
    }

    TrafficScene scene;
    CarSystem system;
    std::vector<Ogre::Camera*> cameras;
};
}

TEST(TrafficSoakTest, HalfAnHourOfTrafficStaysSoundAndKeepsSpawning)
{
    SoakTraffic traffic;
    CarSystem& system = traffic.system;
    const int frames = 30 * 60 * 60;
    int spawnedInLastTenMinutes = 0;
    size_t mostOnTheRoad = 0;
    for (int frame = 0; frame < frames; ++frame)
    {
        if (frame % (20 * 60) == 0)
            system.SetCamera(traffic.cameras[(frame / (20 * 60)) % traffic.cameras.size()], true);
        const int spawned = traffic.Frame();
        if (frame >= frames - 10 * 60 * 60)
            spawnedInLastTenMinutes += spawned;
        mostOnTheRoad = std::max(mostOnTheRoad, traffic.OnTheRoad());
        if (frame % 30 != 0)
            continue;
        for (const auto& car : system.m_cars)
        {
            ASSERT_TRUE(std::isfinite(car->m_speed) && std::isfinite(car->m_position)) << frame;
            ASSERT_GE(car->m_speed, 0.0f) << frame;
            ASSERT_LE(car->m_speed, car->m_maxSpeed) << frame;
            const Ogre::Vector3 at = car->m_rootNode->getPosition();
            ASSERT_FALSE(at.isNaN()) << frame;
            if (car->m_path)
            {
                ASSERT_LE(car->m_position, car->m_path->GetLength()) << frame;
                ASSERT_TRUE(car->m_path->m_routeCars.count(car)) << frame;
            }
            else
            {
                ASSERT_EQ(Car::kOffRoadPosition, at) << frame;
                ASSERT_FALSE(car->m_bodyNode->getAttachedObject(0)->getVisible()) << frame;
            }
        }
    }
    EXPECT_GT(spawnedInLastTenMinutes, 20);
    EXPECT_GE(mostOnTheRoad, 8u);
}

TEST(TrafficSoakTest, AfterTwoToTheTwentySecondsCarsStillSpawn)
{
    SoakTraffic traffic;
    CarSystem& system = traffic.system;
    const double late = 1048576.0;
    traffic.scene.Clock().SetTime(late);
    system.m_time = late;
    system.m_nextSpawnTime = late;
    system.SetCamera(traffic.cameras[0], true);
    int spawned = 0;
    for (int frame = 0; frame < 10 * 60; ++frame)
        spawned += traffic.Frame();
    // One car every one to three seconds.
    EXPECT_GE(spawned, 4);
    EXPECT_GT(system.m_time, late + 9.9);
}

TEST(TrafficSoakTest, CarsAndRoutesGoWithTheSystemWhateverHoldsThemInTraffic)
{
    // Cars hold their routes and leaders, routes their cars, guards both:
    // none of it may outlive the system.
    TrafficScene scene;
    TownTrafficRandom().seed(11);
    SharedRandom().seed(11);
    auto system = std::make_unique<CarSystem>();
    system->m_kinds.push_back(KindOf("Cars", 40));
    system->Init(scene.Manager());
    system->m_timeToSpawnMin = 0.0f;
    system->m_timeToSpawnMax = 0.0f;
    bool led = false;
    bool guarded = false;
    for (int frame = 0; frame < 60 * 60 && !(led && guarded); ++frame)
    {
        scene.Advance(kFrame);
        system->Update(kFrame, 0.01f, false);
        led = std::any_of(system->m_cars.begin(), system->m_cars.end(),
                          [](const auto& car) { return car->m_leader != nullptr; });
        guarded = !system->m_collisions.empty();
    }
    ASSERT_TRUE(led && guarded);

    std::vector<std::weak_ptr<Car>> cars(system->m_cars.begin(), system->m_cars.end());
    std::vector<std::weak_ptr<Town3D::CarPath>> routes(system->m_paths.begin(), system->m_paths.end());
    system.reset();
    for (const std::weak_ptr<Car>& car : cars)
        EXPECT_TRUE(car.expired());
    for (const std::weak_ptr<Town3D::CarPath>& route : routes)
        EXPECT_TRUE(route.expired());
}
