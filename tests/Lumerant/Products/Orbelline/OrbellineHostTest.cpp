// The globe's host with the program's settings store (a fresh one per test):
// the edition it takes from the catalogue, the keys, options, scene and
// folders it gives each edition, and what its settings do to a globe that
// runs under the harness, at start and while it runs.
#include "Lumerant/TestSupport/LumerantTestApp.h"
#include "Lumerant/TestSupport/OpenSceneHost.h"

#include "Orbelline/App/Orbelline.h"
#include "Orbelline/App/OrbellineLite.h"
#include "Orbelline/Grid/OrbellineGrid.h"
#include "Orbelline/Host/OrbellineWallpaper.h"
#include "Orbelline/Navigation/OrbellineSpeedControl.h"
#include "Orbelline/ObjectsDB/ObjectsDB.h"
#include "Orbelline/Scene/OrbellineMapKind.h"
#include "Orbelline/Scene/OrbellineMapStates.h"
#include "Orbelline/Settings/DefaultUseCelsius.h"
#include "Orbelline/Settings/OrbellineLiteSettingsDialog.h"
#include "Orbelline/Settings/OrbellineSettingsDialog.h"
#include "Orbelline/StarrySky/LensFlaresSystem.h"
#include "Orbelline/StarrySky/Sun.h"
#include "Orbelline/Weather/Weather.h"

#include <HostTestTools.h>
#include <LMScreensaverSettingsDialog.h>
#include <ResourceLocation.h>
#include <SceneHarness.h>
#include <Settings.h>
#include <TestPaths.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLocale>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace Orbelline3D;

namespace
{
// A globe that notes the host's calls it can see.
class RecordingHostGlobe : public COrbelline
{
public:
    void SetMode(const std::string& name, int mapKind) override
    {
        calls.push_back("SetMode " + name + " " + std::to_string(mapKind));
        COrbelline::SetMode(name, mapKind);
    }
    void SetLensFlaresEnabled(bool enable) override
    {
        calls.push_back(std::string("SetLensFlaresEnabled ") + (enable ? "on" : "off"));
        COrbelline::SetLensFlaresEnabled(enable);
    }
    void SetSkyOptions(bool detailed, bool flag) override
    {
        calls.push_back(std::string("SetSkyOptions ") + (detailed ? "on" : "off"));
        COrbelline::SetSkyOptions(detailed, flag);
    }
    void enableMusic(bool on) override { calls.push_back(std::string("enableMusic ") + (on ? "on" : "off")); }
    void setMusicVolume(float volume) override { musicVolume = volume; }

    std::vector<std::string> calls;
    float musicVolume = -1.0f;
};

class ProbeHost : public OpenSceneHost<OrbellineWallpaper>
{
public:
    explicit ProbeHost(const std::string& type, const std::filesystem::path& content = {})
        : OpenSceneHost(content, type.empty() ? std::map<std::string, std::string>()
                                              : std::map<std::string, std::string>{{"type", type}})
    {
    }
    ~ProbeHost() override
    {
        // The harness owns a scene the host was given.
        if (m_Adopted)
        {
            m_ContextGate.LeaveKeepingContext();
            m_App = nullptr;
        }
    }

    using OrbellineWallpaper::Scene;

    std::map<std::string, std::string> Options()
    {
        std::map<std::string, std::string> options;
        FillRenderWindowParams(options);
        return options;
    }
    std::vector<std::string> Locations() const
    {
        std::vector<std::string> folders;
        for (const auto& location : m_App->resourceLocations)
            folders.push_back(location.name);
        return folders;
    }
    const std::string& SoundKeyFormat() const { return m_SoundKeyFormat; }

    // Drives a globe that the harness loaded, on the test's thread, which
    // holds the engine as the host's load thread does.
    // The resource folders the host gives its own scene (made and gone
    // again: the engine keeps one scene at a time).
    std::vector<ResourceLocation> Folders()
    {
        CreateApplication();
        const std::vector<ResourceLocation> folders = m_App->resourceLocations;
        DeleteApplication();
        return folders;
    }
    void Adopt(COrbelline* scene)
    {
        m_App = scene;
        m_ContextGate.Enter();
        m_Adopted = true;
    }
    // The render thread's next pass over the timers.
    void RunTimers() { m_Timers.Process(TimerQueue::Now() + 10'000'000); }

private:
    bool m_Adopted = false;
};

bool Contains(const std::vector<std::string>& list, const std::string& item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

class OrbellineHostTest : public ::testing::Test
{
protected:
    OrbellineHostTest()
        : m_App(FolderTag())
    {
    }

    // The test's name as a folder name (a parameterised name holds a "/").
    static std::string FolderTag()
    {
        std::string tag = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(tag.begin(), tag.end(), '/', '-');
        return tag;
    }

    static void SetBool(const std::string& key, bool value)
    {
        Settings::Instance()->SetBool(key, value);
        QCoreApplication::processEvents();
    }
    static void SetFloat(const std::string& key, float value)
    {
        Settings::Instance()->SetFloat(key, value);
        QCoreApplication::processEvents();
    }
    static void SetInt(const std::string& key, int value)
    {
        Settings::Instance()->SetInt(key, value);
        QCoreApplication::processEvents();
    }

    LumerantTestApp m_App;
};

// The edition's globe on the kit under the harness, started as the host
// starts it: its scene, folders and options, then its settings observed.
class RunningGlobeTest : public OrbellineHostTest
{
protected:
    void Start(const std::string& type)
    {
        EnterTestWorkingFolder();
        host = std::make_unique<ProbeHost>(type);
        const std::vector<ResourceLocation> folders = host->Folders();
        scene = new RecordingHostGlobe();
        scene->resourceLocations = folders;
        SceneHarnessOptions options;
        const std::string resources = TestPaths::BinDir() + "/Resources/";
        // The host gives the rest of the kit's folders.
        options.folders = {resources + "OrbellineLite/Fonts"};
        options.options = host->Options();
        harness = std::make_unique<SceneHarness>(scene, options);
        ASSERT_TRUE(harness->Load());
        host->Adopt(scene);
        host->InitSoundVolumeController();
        host->ObserveSettings();
        harness->Frame(2);
    }

    void TearDown() override
    {
        host.reset();
        harness.reset();
    }

    // A harness goes after the host that drives its scene.
    std::unique_ptr<SceneHarness> harness;
    std::unique_ptr<ProbeHost> host;
    RecordingHostGlobe* scene = nullptr;
};
}

TEST_F(OrbellineHostTest, TheTypeChoosesTheEditionItsKeysAndItsDialog)
{
    const struct
    {
        const char* type;
        int edition;
        const char* key;
    } cases[] = {{"3", 3, "Orbelline_Civitane"}, {"0x2", 2, "Orbelline_Marvessa"}, {"2abc", 2, "Orbelline_Marvessa"},
                 {"010", 0, "Orbelline_Lite"},   {"05", 5, "Orbelline_Florique"},  {"abc", 0, "Orbelline_Lite"},
                 {"7", 0, "Orbelline_Lite"},     {"-1", 0, "Orbelline_Lite"},      {"", 0, "Orbelline_Lite"},
                 {"99999999999999999999", 0, "Orbelline_Lite"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.type);
        ProbeHost host(c.type);
        EXPECT_EQ(c.edition, host.GetEdition());
        EXPECT_EQ(c.key, host.GetProductKey());
        EXPECT_EQ(std::string(c.key) + "_Zoom", host.MakeKey("Zoom"));
        EXPECT_EQ(std::string(c.key) + "_%sSounds%s", host.SoundKeyFormat());
        EXPECT_EQ("Orbelline", host.GetDisplayName());
        EXPECT_FALSE(host.UsesDefaultSoundSettings());
    }
}

TEST_F(OrbellineHostTest, TheStartOptionsFollowTheEditionAndTheStoredMap)
{
    const struct
    {
        const char* type;
        int map; // -1: none stored
        const char* mapId;
        const char* modeId;
        const char* full;
    } cases[] = {{"0", 1, "Physical", "Ondrelle", "False"},      {"1", -1, "Physical", "Ondrelle", "True"},
                 {"1", 1, "Political", "Ondrelle", "True"},      {"2", 1, "Political", "Marvessa", "True"},
                 {"3", 1, "Languages", "Civitane", "True"},      {"4", 0, "Physical", "Faunelle", "True"},
                 {"5", 5, "Vegetation", "Florique", "True"},     {"5", -3, "Vegetation", "Florique", "True"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.type << " map " << c.map);
        ProbeHost host(c.type);
        if (c.map != -1)
            SetInt(host.MakeKey("Map"), c.map);
        const std::map<std::string, std::string> options = host.Options();
        EXPECT_EQ(c.mapId, options.at("MapID"));
        EXPECT_EQ(c.mapId, host.GetMapName());
        EXPECT_EQ(c.modeId, options.at("ModeID"));
        EXPECT_EQ(c.full, options.at("EnableSounds"));
        EXPECT_EQ(c.full, options.at("NightLight"));
        EXPECT_EQ("True", options.at("ShaderWaterEnabled"));
        EXPECT_EQ("False", options.at("ShrinkTextures"));
        EXPECT_EQ("en", options.at("Language"));
    }

    ProbeHost host("2");
    SetBool("Orbelline_Marvessa_HighTexturesQuality", false);
    SetBool("Antialiasing", true);
    const std::map<std::string, std::string> options = host.Options();
    EXPECT_EQ("True", options.at("ShrinkTextures")) << "the edition's own texture choice";
    EXPECT_EQ("4", options.at("FSAA")) << "the base's options come first";
}

TEST_F(OrbellineHostTest, LiteMakesTheReducedGlobeWithSimpleLighting)
{
    {
        ProbeHost lite("0");
        ASSERT_TRUE(lite.CreateApplication());
        ASSERT_NE(nullptr, dynamic_cast<COrbellineLite*>(lite.Scene()));
        EXPECT_TRUE(lite.Scene()->forceSimpleLighting);
    }
    // The engine keeps one scene at a time.
    ProbeHost full("4");
    ASSERT_TRUE(full.CreateApplication());
    ASSERT_NE(nullptr, full.Scene());
    EXPECT_EQ(nullptr, dynamic_cast<COrbellineLite*>(full.Scene()));
    EXPECT_FALSE(full.Scene()->forceSimpleLighting);
}

// The program's globe folders come for every edition; the content's font
// and space folders only for content that is a folder, whose own material
// scripts then take the place of the program's.
TEST_F(OrbellineHostTest, TheContentAddsItsFoldersOnlyWhenItIsAFolder)
{
    const std::filesystem::path folder = TestPaths::MakeTempDir("orbelline-content");
    std::filesystem::create_directories(folder / "Materials");
    const std::filesystem::path archive = folder.parent_path() / "orbelline-content.zip";
    std::ofstream(archive) << "PK";

    const std::vector<std::string> fontAndSpace = {(folder / "Fonts").string(), (folder / "Textures/Fonts").string(),
                                                   (folder / "Textures/Space").string()};
    const struct
    {
        std::filesystem::path content;
        bool folderLocations;
    } cases[] = {{folder, true}, {archive, false}, {{}, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.content.string());
        for (const char* type : {"0", "1"})
        {
            ProbeHost host(type, c.content);
            ASSERT_TRUE(host.CreateApplication());
            const std::vector<std::string> locations = host.Locations();
            for (const char* program : {"Resources/OrbellineLite/", "Resources/OrbellineLite/Textures",
                                        "Resources/OrbellineLite/Textures/Space"})
                EXPECT_TRUE(Contains(locations, program)) << program;
            EXPECT_EQ(!c.folderLocations, Contains(locations, "Resources/OrbellineLite/Materials"));
            for (const std::string& location : fontAndSpace)
                EXPECT_EQ(c.folderLocations, Contains(locations, location)) << location;
        }
    }
    std::filesystem::remove(archive);
}

TEST_F(OrbellineHostTest, EachEditionFollowsItsOwnKeys)
{
    const std::vector<std::string> every = {"HighTexturesQuality", "ShowClouds", "RotationSpeed"};
    const std::vector<std::string> full = {"HighQualityGraphics", "Zoom", "DynamicZoom", "FontScale", "Lighting",
                                           "MapSymbols", "GeoNames", "OrbellineGrid", "ShowCurrents", "LensFlares",
                                           "LensFlaresBrightness", "CameraMode", "Map", "WeatherEnabled",
                                           "UseCelsius"};
    const std::vector<std::string> marvessa = {"ShowShips", "ShowAirplanes"};
    for (const char* type : {"0", "1", "2", "3"})
    {
        SCOPED_TRACE(type);
        ProbeHost host(type);
        host.ObserveSettings();
        for (const std::string& option : every)
            EXPECT_TRUE(Settings::Instance()->HasObservers(host.MakeKey(option))) << option;
        for (const std::string& option : full)
            EXPECT_EQ(host.GetEdition() != kEditionLite, Settings::Instance()->HasObservers(host.MakeKey(option)))
                << option;
        for (const std::string& option : marvessa)
            EXPECT_EQ(host.GetEdition() == kEditionMarvessa,
                      Settings::Instance()->HasObservers(host.MakeKey(option)))
                << option;
    }
}

// Lite offers its own small dialog, every other edition the full one.
TEST_F(OrbellineHostTest, EachEditionOffersItsDialog)
{
    QWidget window;
    for (const char* type : {"0", "3"})
    {
        SCOPED_TRACE(type);
        ProbeHost host(type);
        std::unique_ptr<LMScreensaverSettingsDialog> dialog(host.CreateSettingsDialog(&window));
        ASSERT_NE(nullptr, dialog);
        EXPECT_EQ(host.GetEdition() == kEditionLite, dynamic_cast<OrbellineLiteSettingsDialog*>(dialog.get()) != nullptr);
        EXPECT_EQ(host.GetEdition() != kEditionLite, dynamic_cast<OrbellineSettingsDialog*>(dialog.get()) != nullptr);
    }
}

// The one channel "Music" under the edition's keys; silence switches the music off.
TEST_F(OrbellineHostTest, TheMusicChannelFollowsTheEditionsKeys)
{
    ProbeHost host("1");
    RecordingHostGlobe scene;
    // Only the channel is driven: the scene is not loaded.
    host.m_App = &scene;
    host.InitSoundVolumeController();
    EXPECT_EQ(std::vector<std::string>{"Music"}, host.Channels());
    EXPECT_TRUE(Settings::Instance()->HasObservers("Orbelline_Ondrelle_WallpaperSoundsMusic"));
    EXPECT_TRUE(Settings::Instance()->HasObservers("Orbelline_Ondrelle_ScreensaverSoundsMusic"));
    scene.calls.clear();
    host.Volumes().m_channels.front().callback(0.0f);
    host.Volumes().m_channels.front().callback(0.4f);
    EXPECT_EQ((std::vector<std::string>{"enableMusic off", "enableMusic on"}), scene.calls);
    EXPECT_FLOAT_EQ(0.4f, scene.musicVolume);
    host.m_App = nullptr;
}

// At start: the mode of the edition with its map, then every applier; the
// read defaults give the day-and-night globe with scattering, flares and
// the user's rotation speed.
TEST_F(RunningGlobeTest, ObservingSetsTheModeThenAppliesEverySetting)
{
    Settings::Instance()->SetInt("Orbelline_Ondrelle_Map", 1);
    Settings::Instance()->SetFloat("Orbelline_Ondrelle_Zoom", 50.0f);
    Start("1");
    ASSERT_FALSE(scene->calls.empty());
    EXPECT_EQ("SetMode Ondrelle 2", scene->calls.front());
    const auto at = [this](const std::string& call) {
        return std::find(scene->calls.begin(), scene->calls.end(), call) - scene->calls.begin();
    };
    EXPECT_LT(at("SetLensFlaresEnabled on"), at("SetSkyOptions on"));
    EXPECT_LT(at("SetSkyOptions on"), static_cast<long>(scene->calls.size()));
    EXPECT_EQ("Ondrelle", scene->mode);
    EXPECT_EQ(3, scene->lightingMode);
    EXPECT_FLOAT_EQ(-0.5f, scene->currentScale) << "a stored zoom of 50";
    EXPECT_FLOAT_EQ(0.675f, scene->rotationSpeed.load());
    auto* control = dynamic_cast<OrbellineSpeedControl*>(SpeedControl::getSingletonPtr());
    ASSERT_NE(nullptr, control);
    EXPECT_FLOAT_EQ(0.675f, control->rotationValue.load());
    ASSERT_NE(nullptr, scene->sun);
    ASSERT_NE(nullptr, scene->sun->GetLensFlares());
    EXPECT_TRUE(scene->sun->GetLensFlares()->enabled);
    EXPECT_TRUE(scene->labelsEnabled);
    EXPECT_NE(nullptr, scene->currents);
}

TEST_F(RunningGlobeTest, ChangesReachTheRunningGlobe)
{
    Start("1");

    // Only the dynamic zoom's applier runs for its key: the zoom stays where it is.
    scene->OnScaleChanged(0.3f);
    SetFloat("Orbelline_Ondrelle_Zoom", 50.0f);
    EXPECT_FLOAT_EQ(-0.5f, scene->currentScale);
    scene->OnScaleChanged(0.3f);
    SetBool("Orbelline_Ondrelle_DynamicZoom", false);
    EXPECT_FLOAT_EQ(0.3f, scene->currentScale);

    const struct
    {
        bool lighting;
        bool high;
        int mode;
    } lighting[] = {{false, true, 1}, {true, false, 2}, {true, true, 3}, {false, false, 1}};
    for (const auto& c : lighting)
    {
        SCOPED_TRACE(testing::Message() << c.lighting << c.high);
        SetBool("Orbelline_Ondrelle_Lighting", c.lighting);
        SetBool("Orbelline_Ondrelle_HighQualityGraphics", c.high);
        EXPECT_EQ(c.mode, scene->lightingMode);
    }
    SetBool("Orbelline_Ondrelle_HighQualityGraphics", true);

    CLensFlaresSystem* flares = scene->sun->GetLensFlares();
    ASSERT_NE(nullptr, flares);
    for (const auto& [setting, factor] : {std::pair{0.0f, 0.7f}, {50.0f, 1.0f}, {100.0f, 1.3f}})
    {
        SetFloat("Orbelline_Ondrelle_LensFlaresBrightness", setting);
        EXPECT_NEAR(factor, flares->brightness, 1e-6f) << setting;
    }
    SetBool("Orbelline_Ondrelle_HighQualityGraphics", false);
    EXPECT_FALSE(flares->enabled) << "flares only with high-quality graphics";
    EXPECT_FALSE(scene->sun->IsLensFlareEnabled());

    // Map symbols off hides names, grid and currents and keeps their keys.
    SetBool("Orbelline_Ondrelle_MapSymbols", false);
    EXPECT_FALSE(scene->labelsEnabled);
    ASSERT_NE(nullptr, scene->grid);
    EXPECT_FALSE(scene->grid->IsVisible());
    EXPECT_EQ(nullptr, scene->currents);
    for (const char* key : {"Orbelline_Ondrelle_GeoNames", "Orbelline_Ondrelle_OrbellineGrid",
                            "Orbelline_Ondrelle_ShowCurrents"})
        EXPECT_TRUE(Settings::Instance()->GetBool(key, false)) << key;
    SetBool("Orbelline_Ondrelle_ShowCurrents", false);
    SetBool("Orbelline_Ondrelle_MapSymbols", true);
    EXPECT_TRUE(scene->labelsEnabled);
    EXPECT_TRUE(scene->grid->IsVisible());
    EXPECT_EQ(nullptr, scene->currents) << "its own key still off";

    SetFloat("Orbelline_Ondrelle_RotationSpeed", 1.2f);
    EXPECT_FLOAT_EQ(1.2f, scene->rotationSpeed.load());
}

// A map change waits for the render thread's next pass; countries keep
// their pick weight only on the political map.
TEST_F(RunningGlobeTest, TheMapChangesAtTheNextTimerPass)
{
    Start("1");
    ASSERT_NE(nullptr, scene->mapRecord);
    ASSERT_NE(nullptr, scene->objectPicker);
    CObjectsDB* database = CObjectsDB::getSingletonPtr();
    ASSERT_NE(nullptr, database);
    const int32_t country = database->GetTypeID("COUNTRY");
    const int loadedWeight = database->GetTypeWeights()[country].weight;
    ASSERT_NE(0, loadedWeight) << "the kit weighs countries";
    EXPECT_EQ(0, scene->objectPicker->m_TypeWeights[country].weight);

    SetInt("Orbelline_Ondrelle_Map", 1);
    EXPECT_EQ(kMapPhysical, scene->mapRecord->GetMapKind()) << "not before the timers run";
    SetInt("Orbelline_Ondrelle_Map", 0);
    SetInt("Orbelline_Ondrelle_Map", 1);
    host->RunTimers();
    EXPECT_EQ(kMapPolitical, scene->mapRecord->GetMapKind());
    EXPECT_EQ(loadedWeight, scene->objectPicker->m_TypeWeights[country].weight);

    SetInt("Orbelline_Ondrelle_Map", 0);
    host->RunTimers();
    EXPECT_EQ(kMapPhysical, scene->mapRecord->GetMapKind());
    EXPECT_EQ(0, scene->objectPicker->m_TypeWeights[country].weight);
    harness->Frame(2);
}

namespace
{
QLocale::Territory g_Territory = QLocale::AnyTerritory;

struct WeatherCase
{
    const char* type;
    QLocale::Territory territory;
    bool weatherShown;
    bool celsius;
};

// A fresh settings store each: no "UseCelsius" stored, so the user's territory decides.
class WeatherEditionTest : public RunningGlobeTest, public ::testing::WithParamInterface<WeatherCase>
{
protected:
    void SetUp() override
    {
        g_Territory = GetParam().territory;
        SetTerritorySource([] { return g_Territory; });
    }
    void TearDown() override
    {
        RunningGlobeTest::TearDown();
        SetTerritorySource(nullptr);
    }
};
}

// Only the first two editions show the weather, whatever "WeatherEnabled"
// holds; the unit follows the territory until the user picks one.
TEST_P(WeatherEditionTest, TheWeatherShowsInItsEditionsInTheTerritorysUnit)
{
    Start(GetParam().type);
    ASSERT_NE(nullptr, scene->weather) << "the kit's fonts make the layer";
    EXPECT_TRUE(Settings::Instance()->GetBool(host->MakeKey("WeatherEnabled"), false));
    EXPECT_EQ(GetParam().weatherShown, scene->weatherEnabled);
    EXPECT_EQ(GetParam().celsius, scene->weather->useCelsius);
}

INSTANTIATE_TEST_SUITE_P(Editions, WeatherEditionTest,
                         ::testing::Values(WeatherCase{"1", QLocale::UnitedStates, true, false},
                                           WeatherCase{"2", QLocale::Belize, true, false},
                                           WeatherCase{"3", QLocale::Germany, false, true},
                                           WeatherCase{"5", QLocale::UnitedKingdom, false, true}));
