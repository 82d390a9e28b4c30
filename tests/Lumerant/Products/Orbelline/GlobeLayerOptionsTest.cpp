// The layers the user switches on the running globe: currents, weather,
// grid, clouds and map symbols.
#include "GlobeSceneRun.h"
#include "GlobeShot.h"
#include "ScriptedWeather.h"

#include "Orbelline/Clouds/SimpleClouds.h"
#include "Orbelline/Grid/OrbellineGrid.h"
#include "Orbelline/Grid/OrbellineGridPart.h"
#include "Orbelline/Highlight/ObjectHighlighter.h"
#include "Orbelline/Ocean/Currents.h"
#include "Orbelline/TimeZones/TimeZonesSystem.h"
#include "Orbelline/Weather/Weather.h"

#include <CPowerManager.h>

#include <OgreBillboardSet.h>
#include <OgreCamera.h>
#include <OgreHighLevelGpuProgram.h>
#include <OgreHighLevelGpuProgramManager.h>
#include <OgreManualObject.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreTechnique.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

using namespace Orbelline3D;

namespace
{
bool Registered(const CObjectPicker& picker, const CObjectPicker::ObjectPtr& object)
{
    const CObjectPicker::ObjectList& objects = picker.GetObjects();
    return std::find(objects.begin(), objects.end(), object) != objects.end();
}

// A material of one colour drawn without depth, over what is there or added to it.
void FlatMaterial(const std::string& name, const Ogre::ColourValue& colour, bool additive)
{
    Ogre::HighLevelGpuProgramManager& programs = Ogre::HighLevelGpuProgramManager::getSingleton();
    if (!programs.getByName("FlatProbe/Vertex", Ogre::RGN_DEFAULT))
    {
        Ogre::HighLevelGpuProgramPtr vertex =
            programs.createProgram("FlatProbe/Vertex", Ogre::RGN_DEFAULT, "glsl", Ogre::GPT_VERTEX_PROGRAM);
        vertex->setSource("#version 330\nuniform mat4 worldViewProj;\nin vec4 vertex;\n"
                          "void main()\n{\n    gl_Position = worldViewProj * vertex;\n}\n");
        vertex->load();
        Ogre::HighLevelGpuProgramPtr fragment =
            programs.createProgram("FlatProbe/Fragment", Ogre::RGN_DEFAULT, "glsl", Ogre::GPT_FRAGMENT_PROGRAM);
        fragment->setSource("#version 330\nuniform vec4 colour;\nout vec4 fragColour;\n"
                            "void main()\n{\n    fragColour = colour;\n}\n");
        fragment->load();
    }
    Ogre::Pass* pass =
        Ogre::MaterialManager::getSingleton().create(name, Ogre::RGN_DEFAULT)->getTechnique(0)->getPass(0);
    pass->setVertexProgram("FlatProbe/Vertex");
    pass->getVertexProgramParameters()->setNamedAutoConstant("worldViewProj",
                                                             Ogre::GpuProgramParameters::ACT_WORLDVIEWPROJ_MATRIX);
    pass->setFragmentProgram("FlatProbe/Fragment");
    pass->getFragmentProgramParameters()->setNamedConstant("colour", colour);
    pass->setLightingEnabled(false);
    pass->setDepthCheckEnabled(false);
    pass->setDepthWriteEnabled(false);
    pass->setCullingMode(Ogre::CULL_NONE);
    pass->setSceneBlending(additive ? Ogre::SBT_ADD : Ogre::SBT_REPLACE);
}

// A rectangle of the view, in fractions of its half width and height from
// the centre, drawn in the given queue in front of the camera.
void ViewRectangle(Ogre::SceneManager* sceneManager, Ogre::Camera* camera, const std::string& material,
                   Ogre::uint8 queue, float left, float right, float bottom, float top)
{
    const float distance = 4.0f * camera->getNearClipDistance();
    const float halfHeight = distance * std::tan(camera->getFOVy().valueRadians() / 2.0f);
    const float halfWidth = halfHeight * camera->getAspectRatio();
    Ogre::ManualObject* rectangle = sceneManager->createManualObject();
    rectangle->begin(material, Ogre::RenderOperation::OT_TRIANGLE_LIST);
    for (const auto& [x, y] : {std::pair{left, bottom}, {right, bottom}, {right, top}, {left, top}})
        rectangle->position(x * halfWidth, y * halfHeight, -distance);
    rectangle->quad(0, 1, 2, 3);
    rectangle->end();
    rectangle->setRenderQueueGroup(queue);
    camera->getParentSceneNode()->createChildSceneNode()->attachObject(rectangle);
}

// The median red byte of a small square of the frame about a view point.
int RedAt(const SceneHarness& harness, float x, float y)
{
    const int column = static_cast<int>((x + 1.0f) / 2.0f * harness.Width());
    const int row = static_cast<int>((1.0f - y) / 2.0f * harness.Height());
    std::vector<int> reds;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            reds.push_back(static_cast<int>(harness.PixelAt(column + dx, row + dy) >> 16));
    std::nth_element(reds.begin(), reds.begin() + reds.size() / 2, reds.end());
    return reds[reds.size() / 2];
}
}

TEST(GlobeLayerOptionsTest, CurrentsHiddenAndShownAgainComeBackWithFreshPickObjects)
{
    LoadedGlobe globe;
    ASSERT_TRUE(globe.loaded);
    COrbelline& scene = *globe.run.scene;
    ASSERT_NE(scene.objectPicker, nullptr);

    scene.SetCurrentsVisible(true);
    ASSERT_NE(scene.currents, nullptr);
    const CCurrents* first = scene.currents.get();
    ASSERT_FALSE(scene.currentsPickObjects.empty()) << "the pack's HCUR_ helpers";
    const CObjectPicker::ObjectList firstObjects = scene.currentsPickObjects;
    for (const CObjectPicker::ObjectPtr& object : firstObjects)
        EXPECT_TRUE(Registered(*scene.objectPicker, object));
    scene.SetCurrentsVisible(true);
    EXPECT_EQ(scene.currents.get(), first) << "shown twice, loaded once";

    scene.SetCurrentsVisible(false);
    EXPECT_EQ(scene.currents, nullptr);
    EXPECT_TRUE(scene.currentsPickObjects.empty());
    for (const CObjectPicker::ObjectPtr& object : firstObjects)
        EXPECT_FALSE(Registered(*scene.objectPicker, object));

    scene.SetCurrentsVisible(true);
    ASSERT_NE(scene.currents, nullptr);
    EXPECT_EQ(scene.currentsPickObjects.size(), firstObjects.size()) << "\"currents.SSS\" loaded again";
    for (const CObjectPicker::ObjectPtr& object : scene.currentsPickObjects)
    {
        EXPECT_TRUE(Registered(*scene.objectPicker, object));
        EXPECT_EQ(std::find(firstObjects.begin(), firstObjects.end(), object), firstObjects.end());
    }
    globe.run.harness->Frame(2);
}

TEST(GlobeLayerOptionsTest, WeatherWithoutALayerStaysOffAndTheLabelsAreLaidOutAgain)
{
    LoadedGlobe globe;
    ASSERT_TRUE(globe.loaded);
    COrbelline& scene = *globe.run.scene;
    // The scene made one with its font: take it away.
    ASSERT_NE(scene.weather, nullptr);
    CPowerManager::getSingleton().RemoveParticipant(scene.weather.get());
    scene.weather.reset();
    globe.run.harness->Frame(3);
    // A cover alpha no layout gives (it is 0.25 at the least): every caption
    // on view that holds it afterwards was not laid out again.
    constexpr float kStale = 0.125f;
    size_t onView = 0;
    for (COrbellineObjectsGroup& group : scene.objectsGroups)
        for (OrbellineObject& record : group.GetRecords())
            if (record.hasCaption && record.displayMask != 0)
            {
                record.captionCoverAlpha = kStale;
                ++onView;
            }
    ASSERT_GT(onView, 0u);
    scene.captionsDirty = false;
    scene.cameraChanged = false;
    scene.SetWeatherEnabled(true);
    EXPECT_FALSE(scene.weatherEnabled);
    EXPECT_TRUE(scene.captionsDirty);
    EXPECT_TRUE(scene.cameraChanged);
    size_t stale = 0;
    for (COrbellineObjectsGroup& group : scene.objectsGroups)
    {
        EXPECT_FALSE(group.m_bWeatherLabels);
        for (const OrbellineObject& record : group.GetRecords())
            stale += record.hasCaption && record.displayMask != 0 && record.captionCoverAlpha == kStale;
    }
    EXPECT_EQ(stale, 0u) << "of " << onView << " captions on view";
}

TEST(GlobeLayerOptionsTest, SwitchedOffWeatherIsAskedForByNoWindow)
{
    using namespace std::chrono_literals;
    LoadedGlobe globe;
    ASSERT_TRUE(globe.loaded);
    COrbelline& scene = *globe.run.scene;
    ASSERT_NE(scene.weather, nullptr);
    CPowerManager::getSingleton().RemoveParticipant(scene.weather.get());
    auto clock = std::chrono::system_clock::from_time_t(1'700'000'000);
    auto owned = std::make_unique<WeatherTesting::ScriptedWeather>(scene.sceneManager, scene.regularFont.get(), nullptr);
    WeatherTesting::ScriptedWeather& weather = *owned;
    weather.wallClock = [&clock]() { return clock; };
    weather.answers.push_back(WeatherTesting::Feed("42\t14\t40\t0\t0\t0"));
    scene.weather = std::move(owned);
    scene.SetWeatherEnabled(true);
    ASSERT_EQ(1, weather.requests);
    weather.Finish();
    scene.frameUpdate(true, Ogre::FrameEvent());
    scene.SetWeatherEnabled(false);

    // Long past the update interval: neither the first window of a frame
    // nor a further one asks again.
    clock += 24h;
    for (const bool firstWindow : {true, false})
    {
        scene.frameUpdate(firstWindow, Ogre::FrameEvent());
        weather.Finish();
        EXPECT_EQ(1, weather.requests) << (firstWindow ? "first window" : "further window");
    }
}

TEST(GlobeLayerOptionsTest, WithActiveTimeZonesTheGridKeepsItsFourSpecialLines)
{
    LoadedGlobe globe;
    ASSERT_TRUE(globe.loaded);
    COrbelline& scene = *globe.run.scene;
    ASSERT_NE(scene.grid, nullptr);
    ASSERT_NE(scene.timeZones, nullptr);
    const char* const lines[] = {"HG_Prime Meridian", "HG_Equator", "HG_Terminator", "HG_IDL"};
    std::vector<COrbellineGridPart*> parts;
    for (const char* line : lines)
        if (COrbellineGridPart* part = scene.grid->FindPrimeLinePart(line))
            parts.push_back(part);
    ASSERT_FALSE(parts.empty());

    ASSERT_TRUE(scene.sceneManager->hasSceneNode("Arctic_star01"));
    const Ogre::MovableObject* poleStar = scene.sceneManager->getSceneNode("Arctic_star01")->getAttachedObject(0);

    struct Case
    {
        bool zonesActive;
        const char* mode;
        bool primeShownAfterHiding;
        bool poleStarShown;
    };
    // The pole stars show with the grid or the time zones, and always in
    // the mode of routes and landmarks.
    for (const Case& c : {Case{true, "Ondrelle", true, true}, Case{false, "Ondrelle", false, false},
                          Case{false, "Marvessa", false, true}})
    {
        SCOPED_TRACE(std::string(c.mode) + (c.zonesActive ? " with time zones" : ""));
        scene.mode = c.mode;
        scene.SetGridVisible(true, false);
        for (COrbellineGridPart* part : parts)
            part->SetPrimeLinesVisible(true, false);
        scene.timeZones->shown = c.zonesActive;
        scene.SetGridVisible(false, false);
        EXPECT_FALSE(scene.grid->IsVisible());
        for (COrbellineGridPart* part : parts)
            EXPECT_EQ(part->IsPrimeShown(), c.primeShownAfterHiding);
        EXPECT_EQ(poleStar->isVisible(), c.poleStarShown);
    }
}

TEST(GlobeLayerOptionsTest, CloudsSwitchedOnTwiceKeepOneLayerAndItsFogGroups)
{
    GlobeSceneRun run(new COrbelline());
    ASSERT_TRUE(run.harness->Load());
    COrbelline& scene = *run.scene;

    // Kept without a layer: the layer is made all the same.
    scene.SetCloudsEnabled(true, true);
    ASSERT_NE(scene.clouds, nullptr);
    CSimpleClouds* layer = scene.clouds.get();
    ASSERT_EQ(scene.fogGroups.count("Default.Clouds"), 1u);
    EXPECT_TRUE(scene.fogGroups["Default.Clouds"].enabled) << "simple lighting";
    EXPECT_FALSE(scene.fogGroups["Scattering.Clouds"].enabled);
    const auto* callback = &scene.fogGroups["Default.Clouds"].callback;

    scene.SetCloudsEnabled(true, true);
    EXPECT_EQ(scene.clouds.get(), layer);
    EXPECT_EQ(&scene.fogGroups["Default.Clouds"].callback, callback);
    EXPECT_TRUE(scene.cloudsKeepExisting);
    run.harness->Frame(3);

    // The settings' switch-on finds the layer there and keeps it too.
    scene.SetCloudsEnabled(true, false);
    EXPECT_EQ(scene.clouds.get(), layer);
    scene.SetCloudsEnabled(false, false);
    EXPECT_EQ(scene.clouds, nullptr);
    EXPECT_EQ(scene.fogGroups.count("Default.Clouds"), 0u);
    EXPECT_EQ(scene.fogGroups.count("Scattering.Clouds"), 0u);
    run.harness->Frame(2);
}

TEST(GlobeLayerOptionsTest, HiddenMapSymbolsHideThePointsAndStopCaptionPicking)
{
    LoadedGlobe globe;
    ASSERT_TRUE(globe.loaded);
    COrbelline& scene = *globe.run.scene;
    Ogre::BillboardSet* points = nullptr;
    for (COrbellineObjectsGroup& group : scene.objectsGroups)
        if (group.GetPoints() && group.GetPoints()->getParentSceneNode())
            points = group.GetPoints();
    ASSERT_NE(points, nullptr);

    scene.SetMapSymbolsVisible(false);
    EXPECT_FALSE(scene.labelsEnabled);
    EXPECT_FALSE(points->isVisible());
    EXPECT_FALSE(scene.objectPicker->m_bCaptionPicking);
    scene.SetMapSymbolsVisible(true);
    EXPECT_TRUE(points->isVisible());
    globe.run.harness->Frame(2);
}

// The time zones and the highlight each cover a pixel once however many of
// their shapes overlap there; other queues add up as they are drawn.
TEST(GlobeLayerOptionsTest, TimeZonesAndTheHighlightCoverEachPixelOnce)
{
    GlobeSceneRun run(new COrbelline(), {}, 1, 640, 360);
    ASSERT_TRUE(run.harness->Load());
    COrbelline& scene = *run.scene;
    ASSERT_NE(scene.timeZones, nullptr);
    ASSERT_NE(scene.highlighter, nullptr);
    const Ogre::uint8 zones = scene.timeZones->GetRenderQueueGroup();
    const Ogre::uint8 highlight = scene.highlighter->m_FillRenderQueueGroup;
    const Ogre::uint8 plain = 60;
    ASSERT_NE(zones, plain);
    ASSERT_NE(highlight, plain);

    FlatMaterial("FlatProbe/Black", Ogre::ColourValue::Black, false);
    FlatMaterial("FlatProbe/Grey", Ogre::ColourValue(0.25f, 0.25f, 0.25f), true);
    // Above the globe, a black ground first, then columns of two grey shapes
    // that overlap in the middle, each in its queue. The highlight is drawn over the time
    // zones, not masked by them.
    ViewRectangle(scene.sceneManager, scene.camera, "FlatProbe/Black", zones - 1, -0.95f, 0.95f, 0.3f, 0.8f);
    const struct
    {
        Ogre::uint8 first;
        Ogre::uint8 second;
        float centre;
        int overlapTimes;
    } columns[] = {{zones, zones, -0.72f, 1},
                   {highlight, highlight, -0.24f, 1},
                   {zones, highlight, 0.24f, 2},
                   {plain, plain, 0.72f, 2}};
    for (const auto& column : columns)
        for (const auto& [queue, shift] : {std::pair{column.first, -0.07f}, {column.second, 0.07f}})
            ViewRectangle(scene.sceneManager, scene.camera, "FlatProbe/Grey", queue, column.centre + shift - 0.1f,
                          column.centre + shift + 0.1f, 0.35f, 0.75f);

    run.harness->Frame(2);
    SaveGlobeShot(*run.harness, "GlobeStencilProbe.png");
    for (const auto& column : columns)
    {
        SCOPED_TRACE("queues " + std::to_string(column.first) + " and " + std::to_string(column.second));
        const int once = RedAt(*run.harness, column.centre - 0.12f, 0.55f);
        EXPECT_NEAR(once, 64, 4);
        EXPECT_NEAR(RedAt(*run.harness, column.centre, 0.55f), column.overlapTimes * once, 4);
    }
}
