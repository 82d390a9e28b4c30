#include "GlobeSceneRun.h"

#include "Orbelline/Captions/PathCaptions.h"
#include "Orbelline/Grid/OrbellineGrid.h"
#include "Orbelline/Navigation/OrbellineCameraManager.h"
#include "Orbelline/Ocean/Currents.h"
#include "Orbelline/ObjectsDB/ObjectsDB.h"
#include "Orbelline/Picker/GeomObject.h"
#include "Orbelline/Picker/ObjectPicker.h"
#include "Orbelline/Scene/OrbellineMapKind.h"
#include "Orbelline/Scene/OrbellineMapStates.h"
#include "Orbelline/TimeZones/TimeZonesSystem.h"

#include <LogCapture.h>

#include <OgreSceneManager.h>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_set>

using namespace Orbelline3D;

namespace
{
using Ids = std::unordered_set<uint32_t>;

uint32_t IdOf(const char* label)
{
    return static_cast<uint32_t>(CObjectsDB::getSingleton().GetObjectIDByName(label));
}

bool Pickable(COrbelline& scene, const char* type)
{
    return scene.objectPicker->m_AllowedTypes.count(CObjectsDB::getSingleton().GetTypeID(type)) > 0;
}

// A pick object standing for the ids, registered with the scene's picker.
CObjectPicker::ObjectPtr Register(COrbelline& scene, const Ids& ids)
{
    auto object = std::make_shared<CObjectPicker::CGeomObject>(scene.sceneManager->getRootSceneNode(), ids);
    scene.objectPicker->AddObject(object);
    return object;
}
}

TEST(GlobeTypesTest, TheDisputedTerritoryAnswersForItsRegionAndCountry)
{
    LoadedGlobe globe;
    ASSERT_TRUE(globe.loaded);
    COrbelline& scene = *globe.run.scene;
    const uint32_t region = IdOf("Southern_Federal_District");
    const uint32_t disputed = IdOf("Crimean Crisis");
    const uint32_t country = IdOf("Russia");
    ASSERT_NE(region, 0u);
    ASSERT_NE(disputed, 0u);
    ASSERT_NE(country, 0u);

    // Only the region: never the territory.
    const CObjectPicker::ObjectPtr regionOnly = Register(scene, {region});
    scene.RemoveUnusedObjects(nullptr);
    EXPECT_EQ(regionOnly->GetObjectIds(), (Ids{region}));

    const CObjectPicker::ObjectPtr first = Register(scene, {region, disputed});
    const CObjectPicker::ObjectPtr last = Register(scene, {region, disputed});
    scene.RemoveUnusedObjects(nullptr);
    EXPECT_EQ(last->GetObjectIds(), (Ids{region, disputed, country}));
    EXPECT_EQ(last->GetObjectTypes().count(country), 1u);
    EXPECT_EQ(first->GetObjectIds(), (Ids{region, disputed})) << "only the last one";
    EXPECT_EQ(regionOnly->GetObjectIds(), (Ids{region}));
}

TEST(GlobeTypesTest, APackWithoutTheTerritoryChangesNothingAndReportsNothing)
{
    LoadedGlobe globe;
    ASSERT_TRUE(globe.loaded);
    COrbelline& scene = *globe.run.scene;
    scene.DestroyModeObjects();
    ASSERT_FALSE(scene.sceneManager->hasSceneNode("Continent_Crimea"));
    LogCapture log;
    scene.RemoveUnusedObjects(nullptr);
    scene.ApplyCrimeaVisibility();
    EXPECT_FALSE(log.Contains("Failed to check"));
}

TEST(GlobeTypesTest, GridObjectsArePickableOnlyWhereALineLayerShowsOrInMarvessa)
{
    LoadedGlobe globe;
    ASSERT_TRUE(globe.loaded);
    COrbelline& scene = *globe.run.scene;
    struct Case
    {
        const char* mode;
        bool grid;
        bool timeZones;
        bool pickable;
    };
    // Faunelle's database rows allow grid objects.
    for (const Case& c : {Case{"Faunelle", true, false, true}, Case{"Faunelle", false, true, true},
                          Case{"Faunelle", false, false, false}, Case{"Marvessa", false, false, true}})
    {
        scene.mode = c.mode;
        scene.grid->SetVisible(c.grid, false);
        scene.timeZones->shown = c.timeZones;
        scene.UpdateVisibleObjectTypes();
        EXPECT_EQ(Pickable(scene, "GRIDOBJECT"), c.pickable) << c.mode << " grid " << c.grid << " zones " << c.timeZones;
        EXPECT_FALSE(Pickable(scene, "GRIDOBJECTSKYMAP"));
    }
}

TEST(GlobeTypesTest, CaptionsCannotBePickedFullyZoomedOutOrWithLabelsHidden)
{
    LoadedGlobe globe;
    ASSERT_TRUE(globe.loaded);
    COrbelline& scene = *globe.run.scene;
    struct Case
    {
        float scale;
        bool labels;
        bool picking;
    };
    for (const Case& c : {Case{-1.0f, true, false}, Case{-0.995f, true, false}, Case{-0.99f, true, true},
                          Case{0.5f, true, true}, Case{0.5f, false, false}})
    {
        scene.currentScale = c.scale;
        scene.labelsEnabled = c.labels;
        scene.UpdateVisibleObjectTypes();
        EXPECT_EQ(scene.objectPicker->m_bCaptionPicking, c.picking) << c.scale << " labels " << c.labels;
    }
    // Through the scale itself.
    scene.labelsEnabled = true;
    scene.cameraManager->SwitchToCamera(kOrbitalCamera);
    scene.OnScaleChanged(-1.0f);
    EXPECT_FALSE(scene.objectPicker->m_bCaptionPicking);
    scene.OnScaleChanged(0.0f);
    EXPECT_TRUE(scene.objectPicker->m_bCaptionPicking);
}

TEST(GlobeTypesTest, CurrentsArePickableWhileTheirRibbonsOrNamesShow)
{
    LoadedGlobe globe;
    ASSERT_TRUE(globe.loaded);
    COrbelline& scene = *globe.run.scene;
    scene.mode = "Marvessa";
    scene.UpdateVisibleObjectTypes();
    EXPECT_FALSE(Pickable(scene, "CURRENT")) << "no currents";

    scene.currents = std::make_unique<CCurrents>("currents.SSS", &scene.tuning, scene.regularFont.get(),
                                                 scene.materialManager.get());
    struct Case
    {
        bool ribbons;
        bool names;
        bool pickable;
    };
    for (const Case& c : {Case{false, false, false}, Case{true, false, true}, Case{false, true, true}})
    {
        scene.currents->SetVisible(c.ribbons, c.names);
        scene.UpdateVisibleObjectTypes();
        EXPECT_EQ(Pickable(scene, "CURRENT"), c.pickable) << c.ribbons << " " << c.names;
    }
}

TEST(GlobeTypesTest, EverySplineGroupLaysItsNamesAndTheModeChoosesWhichShow)
{
    LoadedGlobe globe;
    ASSERT_TRUE(globe.loaded);
    COrbelline& scene = *globe.run.scene;
    std::map<std::string, size_t> laid;
    for (const COrbelline::SplineGroup& group : scene.splineGroups)
        laid[group.record.name] = group.captions->GetCaptions().size();
    EXPECT_EQ(laid, (std::map<std::string, size_t>{
                        {"Seas", 1}, {"Peninsulas", 1}, {"Rivers", 1}, {"Lines", 1}, {"Lakes", 2}}));

    // The seas' names are picked along their curves.
    bool seaPickable = false;
    for (const CObjectPicker::ObjectPtr& object : scene.objectPicker->FindObjectsByID(IdOf("Black Sea")))
        seaPickable = seaPickable || object->GetType() == CObjectPicker::kPathCaption;
    EXPECT_TRUE(seaPickable);

    struct Case
    {
        const char* mode;
        bool labels;
        std::set<std::string> shown;
    };
    const Case cases[] = {{"", true, {}},
                          {"Marvessa", true, {"Seas", "Peninsulas", "Rivers", "Lines", "Lakes"}},
                          {"Marvessa", false, {}},
                          // Its rows allow peninsulas, but only seas, oceans and archipelagos follow curves there.
                          {"Florique", true, {"Seas"}}};
    for (const Case& c : cases)
    {
        scene.mode = c.mode;
        scene.labelsEnabled = c.labels;
        scene.UpdateVisibleObjectTypes();
        std::set<std::string> shown;
        for (const COrbelline::SplineGroup& group : scene.splineGroups)
        {
            EXPECT_EQ(group.captions->GetMainText()->m_bVisible, group.captions->m_bEnabled) << group.record.name;
            if (group.captions->m_bEnabled)
                shown.insert(group.record.name);
        }
        EXPECT_EQ(shown, c.shown) << c.mode << " labels " << c.labels;
    }
}

TEST(GlobeTypesTest, IslandArchipelagoAndCapeCurvesHideExcludedNamesOnlyOnThePoliticalMap)
{
    LoadedGlobe globe;
    ASSERT_TRUE(globe.loaded);
    COrbelline& scene = *globe.run.scene;
    ASSERT_NE(scene.mapRecord, nullptr);
    CObjectsDB& database = CObjectsDB::getSingleton();
    // The kit's curves carry other types: three groups take the types that
    // follow the map, the others keep theirs.
    const std::map<std::string, const char*> retyped = {
        {"Peninsulas", "ISLAND"}, {"Rivers", "ARCHIPELAGO"}, {"Lakes", "CAPE"}};
    for (COrbelline::SplineGroup& group : scene.splineGroups)
    {
        const auto found = retyped.find(group.record.name);
        if (found == retyped.end())
            continue;
        group.record.typeID = database.GetTypeID(found->second);
        ASSERT_NE(group.record.typeID, 0) << found->second;
    }

    struct Case
    {
        int mapKind;
        bool includeAll;
    };
    // Back and forth, so that each map sets the flag rather than finding it set.
    for (const Case& c : {Case{kMapPolitical, false}, Case{kMapPhysical, true}, Case{kMapPolitical, false},
                          Case{kMapVegetation, true}, Case{kMapLanguages, true}})
    {
        scene.mapRecord->SetMapKind(c.mapKind);
        scene.UpdateVisibleObjectTypes();
        for (const COrbelline::SplineGroup& group : scene.splineGroups)
        {
            const bool follows = retyped.count(group.record.name) > 0;
            EXPECT_EQ(group.captions->m_bShowCustomCaptions, follows ? c.includeAll : true)
                << group.record.name << " on map " << c.mapKind;
        }
    }
}
