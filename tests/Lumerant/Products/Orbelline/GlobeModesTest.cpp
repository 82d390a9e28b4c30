// The globe's thematic modes on its kit: entering Ondrelle loads the globe
// once with the map kind and the reduced relief and marks the compass, the
// current name changes nothing, a name that is no mode leaves Ondrelle for a
// bare globe, and a scene destroyed in a mode leaves it first and nothing
// behind; the weather captions' unit.
#include "GlobeSceneRun.h"
#include "GlobeShot.h"
#include "ShadingConstants.h"

#include "Orbelline/Camera/OrbellineAutoviewCamera.h"
#include "Orbelline/Grid/OrbellineGrid.h"
#include "Orbelline/Groups/OrbellineObjectsGroup.h"
#include "Orbelline/Navigation/Compass.h"
#include "Orbelline/Navigation/OrbellineCameraManager.h"
#include "Orbelline/Navigation/OrbellineCameraType.h"
#include "Orbelline/ObjectsDB/ObjectsDB.h"
#include "Orbelline/Picker/ObjectPicker.h"
#include "Orbelline/Scene/OrbellineMapStates.h"
#include "Orbelline/StarrySky/StarrySkyGrid.h"
#include "Orbelline/StarrySky/StarrySkyGridPart.h"
#include "Orbelline/StarrySky/StarrySkyOrbelline.h"
#include "Orbelline/Weather/WeatherWindows.h"

#include <CPowerManager.h>
#include <LogCapture.h>
#include <SpeedControl.h>
#include <TextureFont.h>

#include <OgreEntity.h>
#include <OgreSceneManager.h>
#include <OgreSubEntity.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace Orbelline3D;

namespace
{
// What a mode switch leaves behind on the scene.
struct ModeState
{
    std::string mode;
    int mapKind;
    std::string modeCode;
    bool globeLoaded;
    float heightFactor;
    int32_t countryWeight;
    bool zoomMap;
};

ModeState StateOf(COrbelline& scene)
{
    const int32_t country = CObjectsDB::getSingleton().GetTypeID("COUNTRY");
    auto* tour = static_cast<COrbellineAutoviewCamera*>(scene.cameraManager->GetCamera(kAutoviewCamera));
    return {scene.mode,
            scene.mapRecord->GetMapKind(),
            scene.mapRecord->GetModeCode(),
            scene.globeLoaded,
            scene.heightReductionFactor,
            scene.objectPicker->m_TypeWeights[country].weight,
            tour->GetZoomController().HasMap(COrbellineZoomController::kDetailedMap)};
}

void ExpectState(const ModeState& expected, COrbelline& scene)
{
    const ModeState actual = StateOf(scene);
    EXPECT_EQ(expected.mode, actual.mode);
    EXPECT_EQ(expected.mapKind, actual.mapKind);
    EXPECT_EQ(expected.modeCode, actual.modeCode);
    EXPECT_EQ(expected.globeLoaded, actual.globeLoaded);
    EXPECT_FLOAT_EQ(expected.heightFactor, actual.heightFactor);
    EXPECT_EQ(expected.countryWeight, actual.countryWeight);
    EXPECT_EQ(expected.zoomMap, actual.zoomMap) << "the detailed zoom map of the mode";
}

size_t LinesReading(LogCapture& log, const std::string& text)
{
    size_t count = 0;
    for (const std::string& line : log.Lines())
        count += line == text ? 1 : 0;
    return count;
}

// The pixels of a caption's rectangle in the constellation names' gold
// (the star names are light blue, the bodies' white, the stars white).
size_t GoldPixels(SceneHarness& harness, const OrbellineObject& caption)
{
    const auto clampTo = [](float value, unsigned limit) {
        return static_cast<unsigned>(std::clamp(value, 0.0f, static_cast<float>(limit)));
    };
    const unsigned left = clampTo(caption.screenX, harness.Width());
    const unsigned top = clampTo(caption.screenY, harness.Height());
    const unsigned right = clampTo(caption.screenX + caption.screenWidth, harness.Width());
    const unsigned bottom = clampTo(caption.screenY + caption.screenHeight, harness.Height());
    const std::vector<uint8_t>& rgba = harness.Pixels();
    size_t gold = 0;
    for (unsigned row = top; row < bottom; ++row)
        for (unsigned column = left; column < right; ++column)
        {
            const size_t i = 4 * (static_cast<size_t>(row) * harness.Width() + column);
            gold += rgba[i] >= 120 && rgba[i] >= rgba[i + 2] + 50;
        }
    return gold;
}

class GlobeModesTest : public ::testing::Test
{
protected:
    GlobeModesTest()
        : m_Run(new COrbelline())
    {
        m_Loaded = m_Run.harness->Load();
    }

    void SetUp() override
    {
        ASSERT_TRUE(m_Loaded);
        ASSERT_NE(nullptr, Scene().objectPicker) << "the kit's objects database";
        m_ReducedHeight = Scene().tuning.GetParameter("HeightReductionFactor", 0.3f).Value;
        ASSERT_LT(m_ReducedHeight, 1.0f);
    }

    COrbelline& Scene() { return *m_Run.scene; }

    GlobeSceneRun m_Run;
    bool m_Loaded = false;
    float m_ReducedHeight = 1.0f;
};
}

TEST_F(GlobeModesTest, OndrelleLoadsTheGlobeWithItsMapAndReliefAndTheSameNameChangesNothing)
{
    ASSERT_FALSE(Scene().globeLoaded);
    ASSERT_NE(nullptr, Scene().compass);
    Scene().SetMode("Ondrelle", 2);
    ExpectState({"Ondrelle", 2, "Ondr", true, m_ReducedHeight, 9, true}, Scene());
    EXPECT_FALSE(Scene().globeNodeNames.empty());
    EXPECT_EQ(1u, LinesReading(m_Run.harness->Log(), "Ondrelle"));
    EXPECT_TRUE(Scene().compass->updateRequested);
    m_Run.harness->Frame(1);
    EXPECT_FALSE(Scene().compass->updateRequested) << "taken by the frame's compass update";

    // Not even the map kind: that has a switch of its own.
    Scene().SetMode("Ondrelle", 1);
    ExpectState({"Ondrelle", 2, "Ondr", true, m_ReducedHeight, 9, true}, Scene());
    EXPECT_EQ(1u, LinesReading(m_Run.harness->Log(), "Ondrelle"));
    EXPECT_FALSE(Scene().compass->updateRequested);
    m_Run.harness->Frame(2);
}

TEST_F(GlobeModesTest, ASceneDestroyedInOndrelleLeavesTheModeFirstAndNothingBehind)
{
    Scene().SetMode("Ondrelle", 2);
    m_Run.harness->Frame(2);
    ASSERT_NE(nullptr, CPowerManager::getSingletonPtr());
    LogCapture teardown;
    m_Run.harness.reset();

    // The mode's log line names the empty mode the destructor switched to.
    EXPECT_EQ(1u, LinesReading(teardown, ""));
    EXPECT_FALSE(teardown.Contains("Exception"));
    EXPECT_TRUE(CPowerManager::getSingleton().GetParticipants().empty());
    EXPECT_EQ(nullptr, CObjectsDB::getSingletonPtr());
    EXPECT_EQ(nullptr, SpeedControl::getSingletonPtr());
}

TEST_F(GlobeModesTest, ANameThatIsNoModeLeavesOndrelleForTheBareGlobe)
{
    struct Case
    {
        std::string name;
        int mapKind;
    };
    const Case cases[] = {{"", 1}, {"ondrelle", 2}, {"Nowhere", 4}};
    Scene().SetMode("Ondrelle", 1);
    const size_t nodes = Scene().sceneManager->getRootSceneNode()->numChildren();
    for (const Case& c : cases)
    {
        SCOPED_TRACE("'" + c.name + "'");
        Scene().SetMode(c.name, c.mapKind);
        // Countries keep their pick weight only on the political map.
        ExpectState({c.name, c.mapKind, "Ondr", true, 1.0f, c.mapKind == 2 ? 9 : 0, false}, Scene());
        m_Run.harness->Frame(1);

        // Back to Ondrelle on the globe that stayed: it is not loaded twice.
        Scene().SetMode("Ondrelle", 3);
        ExpectState({"Ondrelle", 3, "Ondr", true, m_ReducedHeight, 0, true}, Scene());
        EXPECT_EQ(nodes, Scene().sceneManager->getRootSceneNode()->numChildren());
    }
    EXPECT_EQ(1u, LinesReading(m_Run.harness->Log(), "Nowhere"));
}

TEST_F(GlobeModesTest, TheTemperatureUnitRebuildsTheWeatherCaptionsOrIsLoggedWithoutTheLayer)
{
    ASSERT_NE(nullptr, dynamic_cast<CWeatherWindows*>(Scene().weather.get())) << "the scene's weather layer";
    for (const bool celsius : {true, false})
    {
        Scene().captionsDirty = false;
        Scene().SetUseCelsius(celsius);
        EXPECT_EQ(celsius, Scene().weather->useCelsius);
        EXPECT_TRUE(Scene().captionsDirty);
    }

    CPowerManager::getSingleton().RemoveParticipant(Scene().weather.get());
    Scene().weather.reset();
    Scene().SetUseCelsius(true);
    EXPECT_EQ(1u, LinesReading(m_Run.harness->Log(),
                               "void __cdecl Orbelline3D::COrbelline::SetUseCelsius(bool): weather not initialized."));
    m_Run.harness->Frame(1);
}

// The Sky Map shows the observer's sky: the sky camera takes the view and the
// sky-map grid draws on the sky while the globe's grid goes; leaving it takes
// the sky grid, its pick objects and its lines away and brings the globe's
// grid and camera back.
TEST_F(GlobeModesTest, TheSkyMapDrawsTheSkyGridAndLeavingItBringsTheGlobeBack)
{
    Scene().SetMode("Ondrelle", 1);
    Scene().SetGridVisible(true, false);
    m_Run.harness->Frame(2);
    ASSERT_NE(nullptr, Scene().starrySky);
    const size_t picked = Scene().objectPicker->GetObjects().size();
    const size_t skyObjects = Scene().starrySky->GetSkyNode()->numAttachedObjects();
    const auto frame = [this] {
        m_Run.harness->Frame(1);
        std::vector<uint32_t> pixels;
        for (unsigned int y = 0; y < m_Run.harness->Height(); ++y)
            for (unsigned int x = 0; x < m_Run.harness->Width(); ++x)
                pixels.push_back(m_Run.harness->PixelAt(x, y));
        return pixels;
    };

    Scene().SetMode("Sky Map", 1);
    ASSERT_NE(nullptr, Scene().skyGrid);
    EXPECT_EQ(kSkyCamera, Scene().cameraManager->GetCurrentType());
    size_t gridPicked = 0;
    for (const auto& part : Scene().skyGrid->GetParts())
        for (const CObjectPicker::ObjectPtr& object : part->GetPickObjects())
        {
            const auto& all = Scene().objectPicker->GetObjects();
            gridPicked += std::find(all.begin(), all.end(), object) != all.end();
        }
    EXPECT_GT(gridPicked, 0u) << "the grid's lines and captions are picked";
    for (int step = 0; step < 300 && (Scene().skyGrid->IsAnimating() || Scene().grid->IsAnimating()); ++step)
        m_Run.harness->Frame(1);
    EXPECT_FALSE(Scene().grid->IsVisible());
    EXPECT_TRUE(Scene().skyGrid->IsVisible());
    const std::vector<uint32_t> withGrid = frame();
    SaveGlobeShot(*m_Run.harness, "Sky Map.png");
    Scene().skyGrid->SetVisible(false, false);
    const std::vector<uint32_t> without = frame();
    size_t drawn = 0;
    for (size_t i = 0; i < withGrid.size(); ++i)
        drawn += withGrid[i] != without[i];
    EXPECT_GT(drawn, 40u) << "the grid's lines on the sky";

    Scene().SetMode("Ondrelle", 1);
    EXPECT_EQ(nullptr, Scene().skyGrid);
    EXPECT_EQ(kOrbitalCamera, Scene().cameraManager->GetCurrentType());
    EXPECT_EQ(picked, Scene().objectPicker->GetObjects().size()) << "no pick object of the grid is left";
    EXPECT_EQ(skyObjects, Scene().starrySky->GetSkyNode()->numAttachedObjects());
    EXPECT_TRUE(Scene().grid->IsVisible());
    m_Run.harness->Frame(2);
}

// The Sky Map names the constellations: entering it builds the sky's
// constellations with a captioned record each and its pick objects in the
// scene's picker, and the names in view are drawn in gold where their group
// placed them; leaving takes them away, and a second visit builds them
// again.
TEST_F(GlobeModesTest, TheSkyMapNamesTheConstellations)
{
    Scene().SetMode("Ondrelle", 1);
    m_Run.harness->Frame(2);
    ASSERT_NE(nullptr, Scene().starrySky);
    CStarrySky& sky = *Scene().starrySky;
    const size_t picked = Scene().objectPicker->GetObjects().size();
    for (int visit = 0; visit < 2; ++visit)
    {
        SCOPED_TRACE(visit);
        Scene().SetMode("Sky Map", 1);
        ASSERT_TRUE(sky.AreConstellationsInitialised());
        COrbellineObjectsGroup* names = sky.GetConstellationCaptions();
        ASSERT_NE(nullptr, names);
        EXPECT_EQ(sky.GetConstellations().size(), names->GetRecords().size());
        const OrbellineObject* orion = names->FindObject("CON_Orion");
        ASSERT_NE(nullptr, orion);
        EXPECT_TRUE(orion->hasCaption);
        EXPECT_TRUE(orion->label == L"ORION");
        EXPECT_GT(Scene().objectPicker->GetObjects().size(), picked + sky.GetConstellations().size())
            << "the constellations, the figure stars and the bodies are picked";
        // The font writer leaves four texels between glyphs: quads grown
        // further would draw pieces of the neighbouring letters.
        ASSERT_NE(nullptr, sky.GetCaptionFont());
        EXPECT_LT(sky.GetCaptionFont()->GetTexelOffset().x, 4.0f);
        EXPECT_LT(sky.GetCaptionFont()->GetTexelOffset().y, 4.0f);

        // The gold in the names' places, with the names and without them.
        m_Run.harness->Frame(3);
        ASSERT_FALSE(sky.GetSkyMapStarEntities().empty());
        EXPECT_EQ(std::vector<float>{1.0f},
                  ConstantOf(VertexOf(sky.GetSkyMapStarEntities()[0]->getSubEntity(0)->getMaterial()), "alpha"))
            << "the sky-map stars shown in place of the globe's";
        size_t withNames = 0;
        std::vector<const OrbellineObject*> shown;
        for (const OrbellineObject& record : names->GetRecords())
            if (record.placed)
            {
                shown.push_back(&record);
                withNames += GoldPixels(*m_Run.harness, record);
            }
        EXPECT_FALSE(shown.empty()) << "constellation names in view";
        sky.SetCaptionsVisible(true, true, false);
        m_Run.harness->Frame(1);
        size_t without = 0;
        for (const OrbellineObject* record : shown)
            without += GoldPixels(*m_Run.harness, *record);
        sky.SetCaptionsVisible(true, true, true);
        EXPECT_GT(withNames, without + 20 * shown.size()) << shown.size() << " names";

        Scene().SetMode("Ondrelle", 1);
        EXPECT_FALSE(sky.AreConstellationsInitialised());
        EXPECT_EQ(nullptr, sky.GetConstellationCaptions());
        EXPECT_EQ(picked, Scene().objectPicker->GetObjects().size());
        m_Run.harness->Frame(2);
    }
}
