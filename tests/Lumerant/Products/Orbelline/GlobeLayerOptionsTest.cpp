// The layers the user switches on the running globe: currents, weather,
// grid, clouds and map symbols.
#include "GlobeSceneRun.h"

#include "Orbelline/Clouds/SimpleClouds.h"
#include "Orbelline/Grid/OrbellineGrid.h"
#include "Orbelline/Grid/OrbellineGridPart.h"
#include "Orbelline/Ocean/Currents.h"
#include "Orbelline/TimeZones/TimeZonesSystem.h"
#include "Orbelline/Weather/Weather.h"

#include <CPowerManager.h>

#include <OgreBillboardSet.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <gtest/gtest.h>

#include <algorithm>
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
    scene.captionsDirty = false;
    scene.cameraChanged = false;
    scene.SetWeatherEnabled(true);
    EXPECT_FALSE(scene.weatherEnabled);
    EXPECT_TRUE(scene.captionsDirty);
    EXPECT_TRUE(scene.cameraChanged);
    for (const COrbellineObjectsGroup& group : scene.objectsGroups)
        EXPECT_FALSE(group.m_bWeatherLabels);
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

    struct Case
    {
        bool zonesActive;
        bool primeShownAfterHiding;
    };
    for (const Case& c : {Case{true, true}, Case{false, false}})
    {
        SCOPED_TRACE(c.zonesActive);
        scene.SetGridVisible(true, false);
        for (COrbellineGridPart* part : parts)
            part->SetPrimeLinesVisible(true, false);
        scene.timeZones->shown = c.zonesActive;
        scene.SetGridVisible(false, false);
        EXPECT_FALSE(scene.grid->IsVisible());
        for (COrbellineGridPart* part : parts)
            EXPECT_EQ(part->IsPrimeShown(), c.primeShownAfterHiding);
        // The pole stars show with the grid or the time zones.
        if (scene.sceneManager->hasSceneNode("Arctic_star01"))
            EXPECT_EQ(scene.sceneManager->getSceneNode("Arctic_star01")->getAttachedObject(0)->isVisible(),
                      c.zonesActive);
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
