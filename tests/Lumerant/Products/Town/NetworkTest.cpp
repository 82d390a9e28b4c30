#include "TrafficScene.h"

#include "Town/Traffic/Car.h"

#include <CRandomSelector.h>
#include <RandomGenerators.h>

#include <OgreSceneNode.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

using Town3D::Car;
using Town3D::CarKind;
using Town3D::CarSystem;

namespace
{
std::vector<std::string> Routes(const CarSystem& system)
{
    std::vector<std::string> routes;
    for (const auto& path : system.m_paths)
        routes.push_back(Describe(*path));
    return routes;
}

std::vector<std::string> RoutesFrom(const CarSystem& system, const std::string& entry)
{
    std::vector<std::string> routes;
    for (const std::string& route : Routes(system))
    {
        if (route.compare(0, entry.size(), entry) == 0)
            routes.push_back(route);
    }
    return routes;
}

std::vector<std::string> LinkedNames(const CarSystem& system, const std::string& segment)
{
    std::vector<std::string> names;
    for (const Town3D::CarPathSegment* linked : system.m_segments.at(segment).linked)
        names.push_back(linked->name);
    return names;
}
}

TEST(TrafficNetworkTest, TheFullPackGivesEveryRouteFromEveryEntryInOrder)
{
    TrafficScene scene;
    CarSystem system;
    system.Init(scene.Manager());

    const std::vector<std::string> expected = {
        "01 > 10 > 37",
        "01 > 43 > 09 > 05 > 39",
        "01 > 43 > 09 > 02 > 03 > 04 > 23",
        "01 > 43 > 09 > 02 > 03 > 28 > 11 > 12 > 17",
        "01 > 43 > 09 > 02 > 03 > 28 > 11 > 20 > 14",
        "06 > 27 > 11 > 12 > 17",
        "06 > 27 > 11 > 20 > 14",
        "06 > 29 > 26 > 30 > 33 > 39",
        "06 > 29 > 26 > 30 > 32 > 34 > 36 > 41",
        "06 > 29 > 26 > 30 > 32 > 34 > 38 > 37",
        "06 > 29 > 26 > 31",
        "07 > 08 > 03 > 04 > 23",
        "07 > 08 > 03 > 28 > 11 > 12 > 17",
        "07 > 08 > 03 > 28 > 11 > 20 > 14",
        "07 > 35 > 34 > 36 > 41",
        "07 > 35 > 34 > 38 > 37",
        "13 > 19 > 14",
        "13 > 21 > 22 > 24 > 23",
        "13 > 21 > 22 > 25 > 26 > 30 > 33 > 39",
        "13 > 21 > 22 > 25 > 26 > 30 > 32 > 34 > 36 > 41",
        "13 > 21 > 22 > 25 > 26 > 30 > 32 > 34 > 38 > 37",
        "13 > 21 > 22 > 25 > 26 > 31",
        "15 > 18 > 17",
        "15 > 16 > 22 > 24 > 23",
        "15 > 16 > 22 > 25 > 26 > 30 > 33 > 39",
        "15 > 16 > 22 > 25 > 26 > 30 > 32 > 34 > 36 > 41",
        "15 > 16 > 22 > 25 > 26 > 30 > 32 > 34 > 38 > 37",
        "15 > 16 > 22 > 25 > 26 > 31",
        "40 > 42 > 41",
        "40 > 44 > 09 > 05 > 39",
        "40 > 44 > 09 > 02 > 03 > 04 > 23",
        "40 > 44 > 09 > 02 > 03 > 28 > 11 > 12 > 17",
        "40 > 44 > 09 > 02 > 03 > 28 > 11 > 20 > 14",
    };
    EXPECT_EQ(expected, Routes(system));
    EXPECT_EQ(44u, system.m_segments.size());

    // Each route runs on without a break: a segment starts where the one before it ended.
    for (const auto& path : system.m_paths)
    {
        for (size_t i = 1; i < path->m_segmentStarts.size(); ++i)
        {
            const Ogre::Vector3 end = path->m_routeSegments[i - 1]->pointNodes.back()->_getDerivedPosition();
            EXPECT_LT(end.distance(path->m_routeSegments[i]->pointNodes.front()->_getDerivedPosition()), 1e-3f)
                << Describe(*path);
        }
    }
    // The places shared by 07 and 39, and by 37 and 40.
    EXPECT_EQ(std::vector<std::string>{"Car_path_39"}, LinkedNames(system, "Car_path_07"));
    EXPECT_EQ(std::vector<std::string>{"Car_path_07"}, LinkedNames(system, "Car_path_39"));
    EXPECT_EQ(std::vector<std::string>{"Car_path_40"}, LinkedNames(system, "Car_path_37"));
    EXPECT_EQ(std::vector<std::string>{"Car_path_37"}, LinkedNames(system, "Car_path_40"));
    EXPECT_TRUE(LinkedNames(system, "Car_path_01").empty());
}

TEST(TrafficNetworkTest, ASegmentWithoutNodesTakesEveryRouteThroughItAway)
{
    struct Case
    {
        int missing;
        std::string entry;
        std::vector<std::string> routes;
    };
    const Case cases[] = {
        {43, "01", {"01 > 10 > 37"}},
        {6, "06", {}},
    };
    for (const Case& c : cases)
    {
        TownPack::TrafficSceneOptions variant;
        variant.missingSegments = {c.missing};
        TrafficScene scene(&variant);
        CarSystem system;
        system.Init(scene.Manager());
        EXPECT_EQ(c.routes, RoutesFrom(system, c.entry)) << c.missing;
        char missing[16];
        std::snprintf(missing, sizeof(missing), "Car_path_%02d", c.missing);
        EXPECT_EQ(0u, system.m_segments.count(missing));
    }
    // Without 39 the link of 07 has no partner: 07 is linked to nothing.
    TownPack::TrafficSceneOptions variant;
    variant.missingSegments = {39};
    TrafficScene scene(&variant);
    CarSystem system;
    system.Init(scene.Manager());
    EXPECT_TRUE(LinkedNames(system, "Car_path_07").empty());
}

TEST(TrafficNetworkTest, PointNodesRunInTheByteOrderOfTheirNames)
{
    HeadlessSceneRoot root;
    Ogre::SceneNode* top = root.GetSceneManager()->getRootSceneNode();
    // Instance10# sorts before Instance2#: the route starts at the former.
    top->createChildSceneNode("Instance2#Car_path_13", Ogre::Vector3(20, 0, 0));
    top->createChildSceneNode("Instance10#Car_path_13", Ogre::Vector3(0, 0, 0));
    top->createChildSceneNode("Instance1#Car_path_19", Ogre::Vector3(20, 0, 0));
    top->createChildSceneNode("Instance2#Car_path_19", Ogre::Vector3(40, 0, 0));
    top->createChildSceneNode("Instance1#Car_path_14", Ogre::Vector3(40, 0, 0));
    top->createChildSceneNode("Instance2#Car_path_14", Ogre::Vector3(60, 0, 0));
    CarSystem system;
    system.Init(root.GetSceneManager());
    ASSERT_EQ(1u, system.m_paths.size());
    const auto& path = system.m_paths.front();
    EXPECT_EQ("13 > 19 > 14", Describe(*path));
    EXPECT_EQ("Instance10#Car_path_13", system.m_segments.at("Car_path_13").pointNodes.front()->getName());
    EXPECT_TRUE(path->m_startPoint.positionEquals(Ogre::Vector3::ZERO, 1e-4f));
    EXPECT_NEAR(60.0f, path->GetLength(), 1e-4f);
    EXPECT_EQ((std::vector<float>{0.0f, 20.0f, 40.0f}), path->m_segmentStarts);
}

TEST(RandomNameSelectorTest, PicksTheLeastUsedNameAndNeverThePreviousWhileAnotherIsFree)
{
    SharedRandom().seed(7);
    CRandomSelector<std::string> empty;
    EXPECT_EQ(-1, empty.PickIndex());
    EXPECT_EQ("", empty.Next());
    EXPECT_TRUE(empty.m_UseCounts.empty());

    CRandomSelector<std::string> one;
    one.Add("Bus_01");
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ("Bus_01", one.Next());
    EXPECT_EQ(5, one.m_UseCounts[0]);

    CRandomSelector<std::string> two;
    two.Add("A");
    two.Add("B");
    std::string previous = two.Next();
    for (int i = 0; i < 9; ++i)
    {
        const std::string next = two.Next();
        EXPECT_NE(previous, next);
        previous = next;
    }

    CRandomSelector<std::string> three;
    for (const char* name : {"A", "B", "C"})
        three.Add(name);
    three.m_UseCounts = {5, 2, 2};
    three.m_LastIndex = 1;
    EXPECT_EQ("C", three.Next());
    EXPECT_EQ((std::vector<int>{5, 2, 3}), three.m_UseCounts);
}

namespace
{
// The parked cars of a kind that stand in the street (shown, on a place).
size_t ParkedShown(const CarKind& kind)
{
    return static_cast<size_t>(std::count_if(kind.parkedCars.begin(), kind.parkedCars.end(), [](const auto& car) {
        return car->m_state == Car::kFinishing && car->m_rootNode->getPosition().z > -500.0f;
    }));
}
}

TEST(TrafficParkingTest, GroupsShowNoMoreCarsThanPlacesAndKeepTheirRanges)
{
    TrafficScene scene;
    CarSystem system;
    CarKind cars = KindOf("Cars", 0, {"Sedan_01", "Pickup_01"});
    for (int i = 1; i <= 3; ++i)
        cars.parkedGroups["01"].nodes.push_back(scene.Manager()->getSceneNode("Car_static_position_01_" + std::to_string(i)));
    cars.parkedGroups["**"].nodes.push_back(scene.Manager()->getSceneNode("Bus_static_position_1"));
    system.m_kinds.push_back(cars);
    system.Init(scene.Manager());
    CarKind& kind = system.m_kinds.front();
    ASSERT_EQ(4u, kind.parkedCars.size());
    EXPECT_EQ(0u, ParkedShown(kind)) << "hidden until a camera comes";

    struct Case
    {
        const char* key;
        uint64_t minCount;
        uint64_t maxCount;
        size_t shownInGroup01;
    };
    // maxCount above the places: never more than the three places.
    // minCount above maxCount: exactly maxCount.
    const Case cases[] = {{"01", 10, 50, 3}, {"01", 3, 2, 2}, {"01", 0, 0, 0}};
    for (const Case& c : cases)
    {
        system.SetParkedRange("Cars", c.key, c.minCount, c.maxCount);
        system.SetParkedRange("Cars", "**", 0, 0);
        for (int round = 0; round < 5; ++round)
        {
            system.PlaceParkedCars();
            EXPECT_EQ(c.shownInGroup01, ParkedShown(kind)) << c.minCount << ".." << c.maxCount;
        }
    }
    // A parked car stands on its place, turned as the place is.
    system.SetParkedRange("Cars", "*", 1, 1);
    system.PlaceParkedCars();
    EXPECT_EQ(2u, ParkedShown(kind)) << "\"*\" sets both groups";
    for (const auto& car : kind.parkedCars)
    {
        if (car->m_state != Car::kFinishing || car->m_rootNode->getPosition().z < -500.0f)
            continue;
        bool onAPlace = false;
        for (const auto& [key, group] : kind.parkedGroups)
        {
            for (Ogre::SceneNode* place : group.nodes)
                onAPlace |= place->_getDerivedPosition().positionEquals(car->m_rootNode->getPosition(), 1e-3f);
        }
        EXPECT_TRUE(onAPlace);
        EXPECT_TRUE(car->m_rootNode->getName().find("_CarCloneStatic_") != std::string::npos);
    }
    // "**" is only the group of that very key; an unknown kind changes nothing.
    system.SetParkedRange("Cars", "**", 0, 0);
    system.SetParkedRange("Trucks", "*", 5, 5);
    EXPECT_EQ(0u, kind.parkedGroups.at("**").maxCount);
    EXPECT_EQ(1u, kind.parkedGroups.at("01").maxCount);
}

TEST(TrafficParkingTest, TheSameCameraAgainChangesNothing)
{
    TrafficScene scene;
    CarSystem system;
    CarKind cars = KindOf("Cars", 0, {"Sedan_01"});
    for (int i = 1; i <= 3; ++i)
        cars.parkedGroups["01"].nodes.push_back(scene.Manager()->getSceneNode("Car_static_position_01_" + std::to_string(i)));
    cars.parkedGroups["01"].minCount = 1;
    cars.parkedGroups["01"].maxCount = 3;
    system.m_kinds.push_back(cars);
    system.Init(scene.Manager());
    Ogre::Camera* camera = scene.Manager()->getCamera("Camera01");
    system.SetCamera(camera, true);
    EXPECT_EQ(camera, system.GetCamera());
    std::vector<Ogre::Vector3> placed;
    for (const auto& car : system.m_kinds.front().parkedCars)
        placed.push_back(car->m_rootNode->getPosition());
    for (int i = 0; i < 10; ++i)
    {
        system.SetCamera(camera, true);
        for (size_t c = 0; c < placed.size(); ++c)
            EXPECT_EQ(placed[c], system.m_kinds.front().parkedCars[c]->m_rootNode->getPosition());
    }
}
