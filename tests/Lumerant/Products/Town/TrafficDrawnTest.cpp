#include "TrafficScene.h"

#include "Town/Traffic/Crosswalk.h"

#include <BaseApplication.h>
#include <HostTestTools.h>
#include <ImageFiles.h>
#include <SceneHarness.h>

#include <OgreCamera.h>
#include <OgreSceneNode.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using Town3D::Car;
using Town3D::CarKind;
using Town3D::CarSystem;

namespace
{
// The traffic kit drawn through the kit's camera: cars warmed up on the
// roads, parked cars, crosswalks and the traffic light, a frame of traffic
// in every frame.
class TrafficDrawScene : public BaseApplication
{
public:
    TrafficDrawScene()
        : BaseApplication("en")
    {
    }

    bool createScene() override
    {
        CSceneLoader loader;
        loader.Load("TrafficTest.SSS", sceneManager);
        sceneManager->setAmbientLight(Ogre::ColourValue(0.55f, 0.55f, 0.6f));
        tuning.SetParameter("BackgroundColor.r", 0.55f);
        tuning.SetParameter("BackgroundColor.g", 0.7f);
        tuning.SetParameter("BackgroundColor.b", 0.9f);
        LookThrough(camera, sceneManager->getCamera("Camera01"), 0.5f, 2000.0f);

        CarKind cars = KindOf("Cars", 24, {"Sedan_01", "Pickup_01", "Pickup_03_02", "Police_01"});
        for (int i = 1; i <= 3; ++i)
            cars.parkedGroups["01"].nodes.push_back(sceneManager->getSceneNode("Car_static_position_01_" + std::to_string(i)));
        cars.parkedGroups["01"].minCount = 3;
        cars.parkedGroups["01"].maxCount = 3;
        CarKind buses = KindOf("Buses", 3, {"Bus_01"});
        buses.parkedGroups["1"].nodes.push_back(sceneManager->getSceneNode("Bus_static_position_1"));
        buses.parkedGroups["1"].minCount = 1;
        buses.parkedGroups["1"].maxCount = 1;
        traffic.m_kinds = {cars, buses};
        traffic.Init(sceneManager);
        traffic.CreateCrosswalks(sceneManager, nullptr);
        traffic.CreateTrafficLight(sceneManager);
        for (const auto& path : traffic.m_paths)
            path->FindCrossings(traffic.m_crosswalks);
        traffic.AddToTuning(&tuning, "CarSystem");
        // The town is shown with its traffic under way.
        for (int i = 0; i < 300; ++i)
        {
            traffic.Update(0.1f, 0.05f, true);
            sceneManager->getRootSceneNode()->_update(true, false);
        }
        traffic.SetCamera(camera, true);
        return true;
    }

    void frameUpdate(bool firstWindowOfFrame, const Ogre::FrameEvent& event) override
    {
        if (firstWindowOfFrame && advance)
            traffic.Update(event.timeSinceLastFrame, 0.01f, false);
    }

    CarSystem traffic;
    bool advance = true;
};

size_t Differing(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    size_t count = 0;
    for (size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4)
        count += std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]) > 30;
    return count;
}
}

// The picture: roads, parked and moving cars seen through the kit's camera.
// TOWN_SHOT_DIR keeps the frame as a PNG.
TEST(TrafficDrawnTest, TheKitsCameraSeesCarsOnTheRoads)
{
    EnterTestWorkingFolder();
    SceneHarnessOptions options;
    options.AddContentFolder(TownKitFolder());
    options.width = 640;
    options.height = 360;
    options.step = 1.0f / 60.0f;
    auto* scene = new TrafficDrawScene();
    SceneHarness harness(scene, options);
    ASSERT_TRUE(harness.Load());
    harness.Frame(90);
    const std::vector<uint8_t> withCars = harness.Pixels();
    EXPECT_FALSE(harness.Log().Contains("Exception"));
    size_t onTheRoad = 0;
    for (const auto& car : scene->traffic.m_cars)
        onTheRoad += car->m_path != nullptr;
    EXPECT_GE(onTheRoad, 5u);

    if (const char* folder = std::getenv("TOWN_SHOT_DIR"))
    {
        RgbaImage image{static_cast<int>(harness.Width()), static_cast<int>(harness.Height()), withCars};
        EXPECT_TRUE(WritePng(std::string(folder) + "/Traffic.png", image));
    }

    // The same frame without the vehicles: they covered a good part of it.
    scene->advance = false;
    for (const auto& car : scene->traffic.m_cars)
        car->m_rootNode->setVisible(false, true);
    for (const auto& kind : scene->traffic.m_kinds)
    {
        for (const auto& car : kind.parkedCars)
            car->m_rootNode->setVisible(false, true);
    }
    harness.Frame();
    EXPECT_GT(Differing(withCars, harness.Pixels()), withCars.size() / 4 / 1000);
}
