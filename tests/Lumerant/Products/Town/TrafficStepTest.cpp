#include "TrafficScene.h"

#include "Town/Traffic/CarCollision.h"
#include "Town/Traffic/CarCollisionOnIntersection.h"
#include "Town/Traffic/Crosswalk.h"
#include "Town/Traffic/TrafficCamera.h"

#include <RandomGenerators.h>
#include <TuningControl.h>

#include <OgreCamera.h>
#include <OgreSceneNode.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

using Town3D::Car;
using Town3D::CarCollision;
using Town3D::CarCollisionOnIntersection;
using Town3D::CarPath;
using Town3D::CarSystem;
using Town3D::Crosswalk;
using Town3D::TrafficCamera;

namespace
{
constexpr float kTrafficStepFrame = 1.0f / 60.0f;

// The traffic on the full pack, its pool of sedans, no spawn due unless a
// test asks; cameras that see the whole town or nothing of it.
class Traffic
{
public:
    explicit Traffic(uint64_t cars = 8)
    {
        TownTrafficRandom().seed(11);
        SharedRandom().seed(11);
        system.m_kinds.push_back(KindOf("Cars", cars, {"Sedan_01"}));
        system.Init(scene.Manager());
        system.m_nextSpawnTime = 1e9;
        overview = AddCamera("Overview", {0, 0, 3000});
        blind = AddCamera("Blind", {0, 0, -5000});
    }

    // A pool car on the route at a distance along it, in a state.
    std::shared_ptr<Car> Put(size_t index, const std::string& route, float position, int state = Car::kDriving)
    {
        std::shared_ptr<CarPath> path = RouteOf(system, route);
        EXPECT_NE(nullptr, path) << route;
        const std::shared_ptr<Car>& car = system.m_cars.at(index);
        car->SetPath(path);
        path->m_routeCars.insert(car);
        car->m_position = position;
        car->m_state = state;
        return car;
    }

    // Where a segment begins along a route.
    float StartOf(const std::string& route, const std::string& segment)
    {
        std::shared_ptr<CarPath> path = RouteOf(system, route);
        for (size_t i = 0; i < path->m_routeSegments.size(); ++i)
        {
            if (path->m_routeSegments[i]->name == segment)
                return path->m_segmentStarts[i];
        }
        ADD_FAILURE() << segment << " not on " << route;
        return 0.0f;
    }

    size_t OnTheRoad() const
    {
        return static_cast<size_t>(
            std::count_if(system.m_cars.begin(), system.m_cars.end(), [](const auto& car) { return car->m_path; }));
    }

    TrafficScene scene;
    CarSystem system;
    Ogre::Camera* overview = nullptr;
    Ogre::Camera* blind = nullptr;

private:
    // Looking straight down from the point.
    Ogre::Camera* AddCamera(const std::string& name, const Ogre::Vector3& at)
    {
        Ogre::Camera* camera = scene.Manager()->createCamera(name);
        camera->setFOVy(Ogre::Degree(90));
        camera->setNearClipDistance(1.0f);
        camera->setFarClipDistance(10000.0f);
        scene.Manager()->getRootSceneNode()->createChildSceneNode(name + "Node", at)->attachObject(camera);
        return camera;
    }
};

const char* const kOn10 = "01 > 10 > 37";
const char* const kOn36 = "07 > 35 > 34 > 36 > 41";
}

TEST(CarCollisionTest, YieldRulesDecideWhoWaitsWhoeverDetects)
{
    Traffic traffic;
    TrafficCamera camera;
    auto on10 = traffic.Put(0, kOn10, traffic.StartOf(kOn10, "Car_path_10") + 5.0f);
    auto on36 = traffic.Put(1, kOn36, traffic.StartOf(kOn36, "Car_path_36") + 5.0f);
    for (const auto& [detecting, other] : {std::pair(on10, on36), std::pair(on36, on10)})
    {
        std::shared_ptr<CarCollision> guard = CarCollision::Create(detecting, other, camera);
        ASSERT_NE(nullptr, guard);
        EXPECT_NE(nullptr, dynamic_cast<CarCollisionOnIntersection*>(guard.get()));
        EXPECT_EQ(on10, guard->Waiting());
        EXPECT_EQ(Car::kStopping, on10->m_state);
        EXPECT_EQ(1u, on36->m_guards.size());
        on10->m_state = Car::kDriving;
    }
    EXPECT_TRUE(on10->m_guards.empty()) << "a guard that goes detaches";

    // The rule holds for the segment a car enters next: on 01, just before 10.
    auto on01 = traffic.Put(2, kOn10, 1.0f);
    EXPECT_EQ(on01, CarCollision::Create(on36, on01, camera)->Waiting());

    // Without a rule the car that detected the other waits.
    auto on27 = traffic.Put(3, "06 > 27 > 11 > 12 > 17", traffic.StartOf("06 > 27 > 11 > 12 > 17", "Car_path_27") + 2.0f);
    auto on19 = traffic.Put(4, "13 > 19 > 14", traffic.StartOf("13 > 19 > 14", "Car_path_19") + 2.0f);
    std::shared_ptr<CarCollision> plain = CarCollision::Create(on19, on27, camera);
    EXPECT_EQ(nullptr, dynamic_cast<CarCollisionOnIntersection*>(plain.get()));
    EXPECT_EQ(on19, plain->Waiting());
    EXPECT_EQ(nullptr, CarCollision::Create(on19, traffic.system.m_cars.at(5), camera)) << "a car off the road";
}

TEST(CarCollisionTest, AGuardSendsAnUnseenWaitingCarAwayHonksAfterThreeSecondsAndReleases)
{
    Traffic traffic;
    TrafficCamera camera;
    const char* route = "13 > 19 > 14";
    auto waiting = traffic.Put(0, route, 10.0f, Car::kStopped);
    // Just too close in front of the waiting car: foreseen at once, for good.
    auto ahead = traffic.Put(1, route, 10.0f + 0.5f + 1.0f + traffic.system.m_cars.at(1)->m_wheelbase, Car::kStopped);
    int horns = 0;
    waiting->m_hornCallback = [&horns] { ++horns; };
    ahead->m_hornCallback = [&horns] { ++horns; };
    {
        std::shared_ptr<CarCollision> guard = CarCollision::Create(waiting, ahead, camera);
        int frame = 0;
        for (; frame < 170; ++frame)
        {
            traffic.scene.Advance(kTrafficStepFrame);
            ASSERT_FALSE(guard->Update());
        }
        EXPECT_EQ(0, horns) << "not before three seconds";
        for (; frame < 200; ++frame)
        {
            traffic.scene.Advance(kTrafficStepFrame);
            const int before = horns;
            ASSERT_FALSE(guard->Update());
            if (frame > 181)
            {
                EXPECT_EQ(before + 2, horns) << "both stand: two horns every frame";
            }
        }
        EXPECT_GT(horns, 30);
    }

    // The car ahead moved on: the waiting car goes after standing for a second.
    ahead->m_position = 40.0f;
    std::shared_ptr<CarCollision> guard = CarCollision::Create(waiting, ahead, camera);
    int frames = 0;
    do
    {
        traffic.scene.Advance(kTrafficStepFrame);
        ++frames;
    } while (!guard->Update() && frames < 200);
    EXPECT_NEAR(61, frames, 1);

    // Out of sight the waiting car leaves the road at once.
    camera.Set(traffic.blind);
    guard = CarCollision::Create(waiting, ahead, camera);
    EXPECT_TRUE(guard->Update());
    EXPECT_EQ(nullptr, waiting->m_path);
    EXPECT_EQ(Car::kOffRoadPosition, waiting->m_rootNode->getPosition());
}

TEST(TrafficStepTest, StepsLastTheFrameOrTheFixedStepButNeverUnderAHundredth)
{
    struct Case
    {
        float fixedUpdates;
        float frameTime;
        float fixedStep;
        float carried;
        float speed; // of the car spawned in the frame: 2 per s² for each step
    };
    const Case cases[] = {
        {1.0f, 0.35f, 0.1f, 0.05f, 0.6f},
        {1.0f, 0.035f, 0.001f, 0.005f, 0.06f},
        // At exactly 0.5 fixed steps stay off: one step of the frame.
        {0.5f, 0.035f, 0.001f, 0.0f, 0.07f},
        // A frame without time spawns but does not step.
        {0.0f, 0.0f, 0.01f, 0.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        // The tree outlives the traffic that links to it.
        TuningControl tuning;
        Traffic traffic;
        traffic.system.AddToTuning(&tuning, "CarSystem");
        tuning.SetParameter("CarSystem.FixedTimeUpdates", c.fixedUpdates);
        traffic.system.m_nextSpawnTime = 0.0;
        traffic.system.Update(c.frameTime, c.fixedStep, false);
        EXPECT_NEAR(c.carried, traffic.system.m_stepAccumulator, 1e-5f) << c.frameTime << " " << c.fixedStep;
        ASSERT_EQ(1u, traffic.OnTheRoad());
        for (const auto& car : traffic.system.m_cars)
        {
            if (!car->m_path)
                continue;
            EXPECT_NEAR(c.speed, car->m_speed, 1e-4f) << c.frameTime << " " << c.fixedStep;
            EXPECT_EQ(Car::kDriving, car->m_state);
        }
    }
}

TEST(TrafficStepTest, SpawnsOncePerCallOnlyWhereNobodyLooksAndNeverToATakenDeadEnd)
{
    Traffic traffic(60);
    CarSystem& system = traffic.system;
    // However long the pause, one car per call.
    system.m_time = 1000.0;
    system.m_nextSpawnTime = 0.0;
    system.Update(0.0f, 0.01f, false);
    EXPECT_EQ(1u, traffic.OnTheRoad());
    EXPECT_GE(system.m_nextSpawnTime, 1001.0);
    EXPECT_LT(system.m_nextSpawnTime, 1003.0);

    // Without a camera only the hidden entries (01, 06, 13, 15) receive cars.
    for (int i = 0; i < 20; ++i)
    {
        system.m_nextSpawnTime = 0.0;
        system.Update(0.0f, 0.01f, false);
    }
    EXPECT_EQ(21u, traffic.OnTheRoad());
    for (const auto& car : system.m_cars)
    {
        if (car->m_path)
        {
            EXPECT_TRUE(car->m_path->m_routeSegments.front()->hidden) << Describe(*car->m_path);
        }
    }
}

TEST(TrafficStepTest, ACarStandingAtTheEndOf39KeepsSpawnsFrom07AndFrom39Away)
{
    Traffic traffic(60);
    CarSystem& system = traffic.system;
    const char* route = "01 > 43 > 09 > 05 > 39";
    auto standing = traffic.Put(0, route, RouteOf(system, route)->GetLength() - 1.0f, Car::kFinishing);
    system.m_segments.at("Car_path_39").isFree = false;
    // A camera that sees nothing lets every entry receive cars.
    system.SetCamera(traffic.blind, false);
    bool from40 = false;
    for (int i = 0; i < 50; ++i)
    {
        system.m_nextSpawnTime = 0.0;
        system.Update(0.0f, 0.01f, false);
    }
    EXPECT_GT(traffic.OnTheRoad(), 40u);
    for (const auto& car : system.m_cars)
    {
        if (!car->m_path || car == standing)
            continue;
        const std::string description = Describe(*car->m_path);
        EXPECT_NE("07", description.substr(0, 2)) << description;
        EXPECT_NE("39", description.substr(description.size() - 2)) << description;
        from40 |= description.substr(0, 2) == "40";
    }
    EXPECT_TRUE(from40) << "the entry that is not linked to 39 receives cars";

    // Without a camera a car standing at its dead end stays; unseen, it goes.
    system.SetCamera(nullptr, false);
    system.Update(0.05f, 0.01f, false);
    EXPECT_EQ(RouteOf(system, route), standing->m_path);
    system.SetCamera(traffic.overview, false);
    system.Update(0.05f, 0.01f, false);
    EXPECT_EQ(RouteOf(system, route), standing->m_path);
    system.SetCamera(traffic.blind, false);
    system.Update(0.05f, 0.01f, false);
    EXPECT_EQ(nullptr, standing->m_path);
    EXPECT_TRUE(system.m_segments.at("Car_path_39").isFree);
}

TEST(TrafficStepTest, CarsStopBeforeACrosswalkOnlyWhileItIsNotFreeForThem)
{
    for (bool pedestrians : {false, true})
    {
        Traffic traffic(1);
        CarSystem& system = traffic.system;
        system.CreateCrosswalks(traffic.scene.Manager(), nullptr);
        for (const auto& path : system.m_paths)
            path->FindCrossings(system.m_crosswalks);
        const char* route = "07 > 08 > 03 > 04 > 23";
        const std::shared_ptr<CarPath> path = RouteOf(system, route);
        const std::shared_ptr<Crosswalk> crosswalk = system.m_crosswalks.front();
        const auto found = std::find_if(path->m_crossings.begin(), path->m_crossings.end(),
                                        [&crosswalk](const auto& c) { return c.crosswalk == crosswalk; });
        ASSERT_NE(path->m_crossings.end(), found);
        crosswalk->m_entries.front().occupied = pedestrians;
        const float crossing = found->distance;
        auto car = traffic.Put(0, route, crossing - 60.0f);
        bool stopped = false;
        for (int frame = 0; frame < 1200 && car->m_position < crossing + 5.0f; ++frame)
        {
            system.Update(kTrafficStepFrame, 0.01f, false);
            stopped |= car->m_waitCrosswalk != nullptr;
        }
        EXPECT_EQ(pedestrians, stopped);
        if (pedestrians)
        {
            EXPECT_LT(car->m_speed, 1e-3f);
            EXPECT_LT(car->m_position, crossing - 3.0f + 0.01f);
            EXPECT_GT(car->m_position, crossing - 3.0f - 3.0f);
            EXPECT_EQ(crosswalk, car->m_waitCrosswalk);
            // Released, the car drives on over the crossing.
            crosswalk->m_entries.front().occupied = false;
            for (int frame = 0; frame < 600 && car->m_path && car->m_position < crossing + 5.0f; ++frame)
                system.Update(kTrafficStepFrame, 0.01f, false);
            EXPECT_GT(car->m_position, crossing + 5.0f);
        }
    }
}

TEST(TrafficStepTest, CarsMoreThanTwentyApartGetNoGuard)
{
    const char* fast = "06 > 27 > 11 > 12 > 17";
    const char* standing = "07 > 08 > 03 > 28 > 11 > 12 > 17";
    struct Case
    {
        float before;
        bool guarded;
    };
    for (const Case& c : {Case{24.0f, false}, Case{12.0f, true}})
    {
        Traffic traffic(2);
        // A very fast car heading for the junction where a car stands: foreseen either way.
        auto car = traffic.Put(0, fast, traffic.StartOf(fast, "Car_path_11") - c.before);
        car->m_maxSpeed = 30.0f;
        car->m_speed = 30.0f;
        auto other = traffic.Put(1, standing, traffic.StartOf(standing, "Car_path_11") - 0.5f, Car::kStopped);
        EXPECT_TRUE(car->PredictCollision(other)) << c.before;
        EXPECT_EQ(c.before > 20.0f, car->DistanceTo(other) > 20.0f) << c.before;
        traffic.system.Update(0.01f, 0.01f, false);
        EXPECT_EQ(c.guarded, !traffic.system.m_collisions.empty()) << c.before;
    }
}
