#include "GlobeSceneRun.h"
#include "GlobeShot.h"

#include "Orbelline/App/OrbellineLite.h"
#include "Orbelline/Camera/OrbellineAutoviewCamera.h"
#include "Orbelline/Camera/OrbitalControlledCamera.h"
#include "Orbelline/Captions/PathCaptions.h"
#include "Orbelline/Captions/StaticText3D.h"
#include "Orbelline/Grid/OrbellineGrid.h"
#include "Orbelline/Lighting/OrbellineMaterialManager.h"
#include "Orbelline/Navigation/OrbellineCameraManager.h"
#include "Orbelline/Navigation/OrbellineSpeedControl.h"
#include "Orbelline/ObjectsDB/ObjectsDB.h"
#include "Orbelline/Picker/ObjectPicker.h"
#include "Orbelline/Scene/OrbellineMapStates.h"
#include "Orbelline/StarrySky/StarrySkyOrbelline.h"
#include "Orbelline/Water/Water.h"

#include <CPowerManager.h>
#include <SpeedControl.h>
#include <TextureFont.h>

#include <OgreEntity.h>
#include <OgreImage.h>
#include <OgreMaterialManager.h>
#include <OgreMesh.h>
#include <OgrePass.h>
#include <OgreResourceGroupManager.h>
#include <OgreSceneManager.h>
#include <OgreSubEntity.h>
#include <OgreSubMesh.h>
#include <OgreTechnique.h>
#include <OgreTexture.h>
#include <OgreTextureUnitState.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace Orbelline3D;

namespace
{
bool TakesPart(CPowerManagerObject* object)
{
    const std::vector<CPowerManagerObject*>& participants = CPowerManager::getSingleton().GetParticipants();
    return std::find(participants.begin(), participants.end(), object) != participants.end();
}

// A scene that notes what exists when createScene reaches its two virtual steps.
class RecordingGlobe : public COrbelline
{
public:
    void InitCameras() override
    {
        steps.push_back(std::string("cameras:") + (sun ? " sun" : "") + (mapRecord ? " map" : "") +
                        (CObjectsDB::getSingletonPtr() ? " db" : "") +
                        (dynamic_cast<OrbellineSpeedControl*>(SpeedControl::getSingletonPtr()) ? " speed" : "") +
                        (TakesPart(this) ? " power" : "") + (sceneManager->hasEntity("Space01") ? " sky" : "") +
                        (materialManager ? " materials" : ""));
        COrbelline::InitCameras();
    }

    void Init() override
    {
        steps.push_back(std::string("init:") + (cameraManager ? " cameras" : "") +
                        (materialManager ? " materials" : "") + (objectPicker ? " picker" : ""));
        COrbelline::Init();
    }

    std::vector<std::string> steps;
};

// Exposes the device step, which reads only the options.
class DeviceGlobe : public COrbelline
{
public:
    using COrbelline::ReadDevice;
};

std::vector<std::string> FirstPassPrograms(const std::string& material)
{
    Ogre::Pass* pass =
        Ogre::MaterialManager::getSingleton().getByName(material, Ogre::RGN_AUTODETECT)->getTechnique(0)->getPass(0);
    return {pass->getVertexProgramName(), pass->getFragmentProgramName()};
}
}

TEST(GlobeSceneTest, CreateSceneRunsItsStepsInOrderAndStartsUnderTheTour)
{
    auto* scene = new RecordingGlobe();
    GlobeSceneRun run(scene);
    ASSERT_TRUE(run.harness->Load());
    run.harness->Frame(3);

    EXPECT_EQ(scene->steps, (std::vector<std::string>{"cameras: sun map db speed power sky", "init: cameras materials"}));
    EXPECT_TRUE(scene->sceneCreated);
    EXPECT_EQ(scene->cameraManager->GetCurrentType(), kAutoviewCamera);
    EXPECT_NE(scene->objectPicker, nullptr);
    EXPECT_NE(scene->highlighter, nullptr);
    EXPECT_NE(scene->grid, nullptr);
    EXPECT_NE(scene->timeZones, nullptr);
    EXPECT_NE(scene->starrySky, nullptr);
    ASSERT_NE(scene->regularFont, nullptr);
    EXPECT_EQ(scene->regularFont->GetOutlineTextureName(), "Outline.tga");
    EXPECT_FALSE(scene->materialManager->m_nightLight);
    // Without the keys in the values file.
    EXPECT_FLOAT_EQ(scene->orbitalCamera->GetFixedModeNorthLimit(), 20.0f);
    EXPECT_FLOAT_EQ(scene->orbitalCamera->GetFixedModeSouthLimit(), 210.0f);
    EXPECT_EQ(scene->orbitalCamera->GetStillFramesThreshold(), 3);
    EXPECT_EQ(scene->mapRecord->GetMapKind(), 0);
}

TEST(GlobeSceneTest, ASecondGlobeReusesThePowerManagerAndLeavesNoParticipantBehind)
{
    CPowerManager* first = nullptr;
    for (int round = 0; round < 2; ++round)
    {
        GlobeSceneRun run(new COrbelline());
        ASSERT_TRUE(run.harness->Load());
        run.harness->Frame(5);
        CPowerManager& power = CPowerManager::getSingleton();
        if (round == 0)
            first = &power;
        EXPECT_EQ(&power, first);
        EXPECT_TRUE(CObjectsDB::getSingleton().IsOpen());
        EXPECT_TRUE(TakesPart(run.scene));
        EXPECT_TRUE(TakesPart(run.scene->cameraManager.get()));
        EXPECT_TRUE(TakesPart(run.scene->grid.get()));
        run.harness.reset();
        EXPECT_TRUE(power.GetParticipants().empty());
        EXPECT_EQ(CObjectsDB::getSingletonPtr(), nullptr);
        EXPECT_EQ(SpeedControl::getSingletonPtr(), nullptr);
    }
    // A values file without the keys keeps the defaults.
    EXPECT_FLOAT_EQ(first->waitTime, 300.0f);
    EXPECT_FLOAT_EQ(first->decelerationSpeed, 0.2f);
}

TEST(GlobeSceneTest, HostOptionsSetTheirFlags)
{
    struct Case
    {
        std::map<std::string, std::string> options;
        std::string language;
    };
    const std::vector<Case> cases = {
        {{{"DisableBump", "True"}, {"ShaderWaterEnabled", "True"}, {"MapID", "Political"}, {"NightLight", "True"},
          {"StarsSize", "abc"}},
         "zh_CN"},
        {{{"MapID", "physical"}, {"StarsSize", "2.5"}, {"ShrinkTextures", "True"}}, "ru"},
    };
    for (size_t index = 0; index < cases.size(); ++index)
    {
        SCOPED_TRACE(index);
        auto* scene = new COrbelline();
        scene->language = cases[index].language;
        GlobeSceneRun run(scene, cases[index].options);
        ASSERT_TRUE(run.harness->Load());
        ASSERT_NE(scene->regularFont, nullptr);
        if (index == 0)
        {
            EXPECT_EQ(FirstPassPrograms("Diffuse-Bump"), FirstPassPrograms("Diffuse"));
            EXPECT_EQ(FirstPassPrograms("Diffuse-Lightmap-Bump"), FirstPassPrograms("Diffuse-Lightmap"));
            EXPECT_FALSE(scene->shaderWater);
            EXPECT_EQ(CObjectsDB::getSingleton().GetLanguage(), "en");
            EXPECT_EQ(scene->mapRecord->GetMapKind(), 2);
            EXPECT_TRUE(scene->materialManager->m_nightLight);
            EXPECT_FLOAT_EQ(scene->starrySky->starSizeFactor, 1.0f);
            EXPECT_EQ(scene->regularFont->GetOutlineTextureName(), "Outline.tga");
            EXPECT_TRUE(scene->highTextures);
        }
        else
        {
            EXPECT_NE(FirstPassPrograms("Diffuse-Bump"), FirstPassPrograms("Diffuse"));
            EXPECT_EQ(CObjectsDB::getSingleton().GetLanguage(), "ru");
            EXPECT_EQ(scene->mapRecord->GetMapKind(), 0);
            EXPECT_FLOAT_EQ(scene->starrySky->starSizeFactor, 2.5f);
            EXPECT_EQ(scene->regularFont->GetOutlineTextureName(), "Outline_ru.tga");
            EXPECT_EQ(scene->italicFont->GetOutlineTextureName(), "Outline_italic_ru.tga");
            EXPECT_FALSE(scene->highTextures);
        }
    }
}

TEST(GlobeSceneTest, DeviceNamesMarkPhonesAndLargeTablets)
{
    struct Case
    {
        const char* device;
        const char* isPhone;
        bool phone;
        bool largeTablet;
    };
    for (const Case& c : {Case{"iPad5,2", "", false, true}, Case{"iPad5,4", "", false, false},
                          Case{"iPad2,5", "", false, true}, Case{"iPad4,3", "", false, false},
                          Case{"iPhone7,1", "", true, false}, Case{"iPod5,1", "", true, false},
                          Case{"iPhone", "", false, false}, Case{"", "True", true, false}})
    {
        SCOPED_TRACE(c.device);
        DeviceGlobe scene;
        scene.options["Device"] = c.device;
        scene.options["IsPhone"] = c.isPhone;
        scene.ReadDevice();
        EXPECT_EQ(scene.isPhone, c.phone);
        EXPECT_EQ(scene.isLargeTablet, c.largeTablet);
    }
}

TEST(GlobeSceneTest, TheReducedGlobeHasNoGridTimeZonesPickerOrStarrySky)
{
    auto* scene = new COrbellineLite();
    GlobeSceneRun run(scene);
    ASSERT_TRUE(run.harness->Load());
    run.harness->Frame(3);
    EXPECT_EQ(scene->grid, nullptr);
    EXPECT_EQ(scene->timeZones, nullptr);
    EXPECT_EQ(scene->objectPicker, nullptr);
    EXPECT_EQ(scene->highlighter, nullptr);
    EXPECT_EQ(scene->starrySky, nullptr);
    EXPECT_FALSE(CObjectsDB::getSingleton().IsOpen());

    Ogre::Entity* space = scene->sceneManager->getEntity("Space_low01");
    EXPECT_EQ(space->getRenderQueueGroup(), 41);
    EXPECT_EQ(FirstPassPrograms(space->getSubEntity(0)->getMaterialName()), FirstPassPrograms("Space"));
}

// The captions' font is content: a kit without it loads the globe with its
// grid and path captions, draws no caption and says why.
TEST(GlobeSceneTest, WithoutItsFontTheGlobeLoadsWithoutCaptionsAndSaysWhy)
{
    SceneHarnessOptions options = GlobeSceneRun::KitOptions();
    const std::string fonts = TestPaths::BinDir() + "/Resources/OrbellineLite/Fonts";
    options.folders.erase(std::remove(options.folders.begin(), options.folders.end(), fonts), options.folders.end());
    GlobeSceneRun run(new COrbelline(), options);
    ASSERT_TRUE(run.harness->Load());
    run.scene->LoadGlobe();
    run.harness->Frame(3);

    EXPECT_EQ(run.scene->regularFont, nullptr);
    EXPECT_EQ(1u, run.harness->Log().LinesStartingWith("UTF16Font.fnt: not found").size());
    EXPECT_TRUE(run.harness->Log().LinesStartingWith("Exception:").empty());
    ASSERT_NE(run.scene->grid, nullptr);
    EXPECT_TRUE(run.scene->grid->GetSharedText()->GetEntities().empty());
}

// The polar caps are part of the lit surface: with day and night they wear
// the variant the rest of the polar sea wears. Over each lies its pole's
// pick helper, which the database knows: it becomes the pole's pick
// geometry and leaves the scene.
TEST(GlobeSceneTest, ThePolarCapsDrawLitAndTheirPolesCanBePicked)
{
    LoadedGlobe globe;
    ASSERT_TRUE(globe.loaded);
    COrbelline& scene = *globe.run.scene;
    scene.SetLightingMode(2);
    Ogre::SceneManager* sceneManager = scene.sceneManager;
    const std::string polarSea = sceneManager->getEntity("Continent_Ocean_Poles")->getSubEntity(0)->getMaterialName();
    ASSERT_NE("Ocean_Poles", polarSea) << "the polar sea wears a lit variant";

    const struct
    {
        const char* cap;
        const char* helper;
        uint32_t pole;
        float up;
    } poles[] = {{"Arctic01", "Pole_North", 1124, 1.0f}, {"Antarctic01", "Pole_South", 1125, -1.0f}};
    for (const auto& pole : poles)
    {
        SCOPED_TRACE(pole.cap);
        ASSERT_TRUE(sceneManager->hasEntity(pole.cap));
        Ogre::Entity* cap = sceneManager->getEntity(pole.cap);
        EXPECT_TRUE(cap->isVisible());
        EXPECT_EQ(polarSea, cap->getSubEntity(0)->getMaterialName());

        EXPECT_FALSE(globe.run.harness->Log().Contains(std::string(pole.helper) + " not found in DB"));
        EXPECT_FALSE(sceneManager->hasEntity(pole.helper)) << "the helper leaves the scene";
        const Ogre::Ray down(Ogre::Vector3(0.0f, 0.0f, pole.up * 3.0f * scene.globeRadius),
                             Ogre::Vector3(0.0f, 0.0f, -pole.up));
        bool picked = false;
        for (const CObjectPicker::ObjectPtr& object : scene.objectPicker->FindObjectsByID(pole.pole))
            picked |= object->GetType() == CObjectPicker::kGeometry && object->Intersect(down, 0.5f, 0.5f).hit;
        EXPECT_TRUE(picked) << "a ray onto the pole meets the pole's geometry";
    }
}

TEST(GlobeSceneTest, ChangingTheTourScheduleRestartsItAtOnce)
{
    GlobeSceneRun run(new COrbelline());
    ASSERT_TRUE(run.harness->Load());
    run.harness->Frame(2);
    auto* tour = static_cast<COrbellineAutoviewCamera*>(run.scene->cameraManager->GetCamera(kAutoviewCamera));
    run.scene->tuning.SetParameter("AutoViewChangeDirMinTime", 40.0f);
    run.scene->tuning.SetParameter("AutoViewChangeDirMaxTime", 40.0f);
    EXPECT_FLOAT_EQ(tour->changeMaxTime, 40.0f);
    EXPECT_NEAR(tour->GetChangeClock().elapsed, -40.0f, 1e-3f);
    EXPECT_FLOAT_EQ(tour->GetRemainingHeadingAngle(), 0.0f);
}

namespace
{
size_t OceanVertices(Ogre::SceneManager* sceneManager)
{
    return sceneManager->getEntity("Ocean01")->getMesh()->getSubMesh(0)->vertexData->vertexCount;
}

size_t RootChildren(Ogre::SceneManager* sceneManager)
{
    return sceneManager->getRootSceneNode()->numChildren();
}
}

TEST(GlobeLoadingTest, TheNightLightOptionLoadsTheFullGlobeAndReloadingLeavesOneOfEach)
{
    size_t vertices[2] = {};
    for (int full = 0; full < 2; ++full)
    {
        SCOPED_TRACE(full);
        std::map<std::string, std::string> options;
        if (full)
        {
            options["NightLight"] = "True";
            options["MapID"] = "Political";
        }
        GlobeSceneRun run(new COrbelline(), options);
        ASSERT_TRUE(run.harness->Load());
        COrbelline& scene = *run.scene;
        Ogre::SceneManager* sceneManager = scene.sceneManager;
        const size_t bare = RootChildren(sceneManager);

        scene.LoadGlobe();
        ASSERT_TRUE(scene.globeLoaded);
        vertices[full] = OceanVertices(sceneManager);
        const size_t loaded = RootChildren(sceneManager);
        const std::vector<std::string> names = scene.globeNodeNames;
        EXPECT_FALSE(names.empty());
        EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));

        scene.DestroyModeObjects();
        EXPECT_FALSE(scene.globeLoaded);
        EXPECT_EQ(scene.water, nullptr);
        EXPECT_FALSE(sceneManager->hasEntity("Ocean01"));
        EXPECT_EQ(RootChildren(sceneManager), bare);
        EXPECT_FALSE(Ogre::ResourceGroupManager::getSingleton().resourceGroupExists("Orbelline"));
        EXPECT_TRUE(scene.splineGroups.empty());

        scene.LoadGlobe();
        EXPECT_EQ(scene.globeNodeNames, names);
        EXPECT_EQ(RootChildren(sceneManager), loaded);
        EXPECT_NE(scene.water, nullptr);
        EXPECT_EQ(sceneManager->getEntity("Ocean01")->getRenderQueueGroup(), 48);
        EXPECT_EQ(sceneManager->getEntity("Arctic_star01")->getRenderQueueGroup(), 56);
        EXPECT_EQ(sceneManager->getEntity("Antarctic_star01")->getRenderQueueGroup(), 56);
        EXPECT_EQ(sceneManager->getEntity("Ocean01")->getSubEntity(0)->getMaterial(),
                  scene.water->GetCurrentMaterial());
        // Only the political map shows the grey territory.
        EXPECT_EQ(sceneManager->getEntity("Continent_Crimea grey")->isVisible(), full == 1);
        EXPECT_EQ(sceneManager->getEntity("Continent_Crimea")->isVisible(), full == 0);
        run.harness->Frame(2);
    }
    EXPECT_GT(vertices[1], vertices[0]);
}

TEST(GlobeFrameTest, TheSpeedControlSlowsAFastTourButNeverSpeedsUpASlowOne)
{
    struct Case
    {
        float rotation;
        float control;
        float tour;
    };
    for (const Case& c : {Case{0.5f, 1.0f, 0.5f}, Case{0.5f, 2.0f, 0.5f}, Case{0.7f, 2.0f, 1.4f},
                          Case{0.7f, 0.5f, 0.35f}, Case{0.5f, 0.5f, 0.3375f}})
        EXPECT_FLOAT_EQ(COrbelline::AutoviewSpeed(c.rotation, c.control), c.tour)
            << c.rotation << " at " << c.control;
}

TEST(GlobeFrameTest, OnlyTheFirstWindowOfAFrameAdvancesTheScene)
{
    float tourTime[2] = {};
    for (int windows = 1; windows <= 2; ++windows)
    {
        auto* scene = new COrbelline();
        GlobeSceneRun run(scene, {}, windows);
        SceneHarness& harness = *run.harness;
        ASSERT_TRUE(harness.Load());
        auto* tour = static_cast<COrbellineAutoviewCamera*>(scene->cameraManager->GetCamera(kAutoviewCamera));
        harness.Frame(1);
        const float start = tour->GetTourClock().elapsed;
        harness.Frame(10);
        tourTime[windows - 1] = tour->GetTourClock().elapsed - start;
    }
    EXPECT_GT(tourTime[0], 0.0f);
    EXPECT_FLOAT_EQ(tourTime[1], tourTime[0]);
}

TEST(GlobePixelsTest, TheGlobeCoversTheCentreAndTwoSeededRunsDumpAlike)
{
    nlohmann::json dumps[2];
    for (int run = 0; run < 2; ++run)
    {
        // The size of a desktop.
        GlobeSceneRun globe(new COrbelline(), {}, 1, 1280, 720);
        ASSERT_TRUE(globe.harness->Load());
        globe.scene->LoadGlobe();
        globe.harness->Frame(45);
        dumps[run] = globe.harness->Dump();
        const uint32_t background = globe.harness->PixelAt(2, 2);
        EXPECT_NE(globe.harness->PixelAt(640, 360), background);
        if (run == 0)
            SaveGlobeShot(*globe.harness, "GlobeScene.png");
    }
    // Engine object names carry process-wide counters; the view and the light do not.
    for (const char* part : {"cameras", "lights", "fog", "ambient"})
        EXPECT_EQ(dumps[0][part], dumps[1][part]) << part;
}

TEST(GlobePixelsTest, ASeasNameIsDrawnAlongItsCurve)
{
    GlobeSceneRun globe(new COrbelline(), {}, 1, 640, 360);
    ASSERT_TRUE(globe.harness->Load());
    COrbelline& scene = *globe.scene;
    SceneHarness& harness = *globe.harness;
    scene.LoadGlobe();
    scene.mode = "Marvessa";
    scene.UpdateVisibleObjectTypes();
    scene.cameraManager->SwitchToCamera(kOrbitalCamera);
    // The orbital camera flies in first; a new view waits for it.
    for (int frame = 0; frame < 300 && scene.orbitalCamera->GetAnimationKind() != 0; ++frame)
        harness.Frame(1);
    scene.orbitalCamera->LookAt(43.0f, 35.0f);
    scene.OnScaleChanged(1.0f);
    harness.Frame(90);
    SaveGlobeShot(harness, "BlackSea.png");
    const std::vector<uint8_t> named = harness.Pixels();

    const auto seas = std::find_if(scene.splineGroups.begin(), scene.splineGroups.end(),
                                   [](const COrbelline::SplineGroup& group) { return group.record.name == "Seas"; });
    ASSERT_NE(seas, scene.splineGroups.end());
    seas->captions->GetMainText()->SetVisible(false);
    harness.Frame(1);
    size_t changed = 0;
    for (size_t i = 0; i < named.size(); i += 4)
        changed += named[i] != harness.Pixels()[i] || named[i + 1] != harness.Pixels()[i + 1] ||
                   named[i + 2] != harness.Pixels()[i + 2];
    // Small letters at this distance, but drawn.
    EXPECT_GT(changed, 10u) << "the letters of \"Black Sea\"";
}

namespace
{
// What the disc of the globe shows: shares of its pixels that are dark, sea
// blue and land coloured. The disc is the circle inside the box of the
// frame's lit pixels.
struct DiscShares
{
    double dark = 0, sea = 0, land = 0;
};

DiscShares SharesOfTheGlobe(const SceneHarness& harness)
{
    const int width = static_cast<int>(harness.Width()), height = static_cast<int>(harness.Height());
    const auto rgb = [&](int x, int y) {
        const uint32_t pixel = harness.PixelAt(x, y);
        return std::array<int, 3>{static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
                                  static_cast<int>(pixel & 0xFF)};
    };
    const auto lit = [&](int x, int y) {
        const std::array<int, 3> c = rgb(x, y);
        return *std::max_element(c.begin(), c.end()) > 40;
    };
    int left = width, right = -1, top = height, bottom = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (lit(x, y))
            {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    DiscShares shares;
    if (right < left)
        return shares;
    const double cx = (left + right) / 2.0, cy = (top + bottom) / 2.0;
    const double radius = 0.9 * std::min(right - left, bottom - top) / 2.0;
    int count = 0;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
        {
            if ((x - cx) * (x - cx) + (y - cy) * (y - cy) > radius * radius)
                continue;
            ++count;
            const std::array<int, 3> c = rgb(x, y);
            if (!lit(x, y))
                shares.dark += 1;
            else if (c[2] > std::max(c[0], c[1]) + 20)
                shares.sea += 1;
            else if (c[0] > 64 || c[1] > 64)
                shares.land += 1;
        }
    shares.dark /= count, shares.sea /= count, shares.land /= count;
    return shares;
}
}

// Simple lighting shows the whole globe in its day colours: the reduced
// globe (always simple) and Ondrelle with its lighting off (and its reduced
// relief) show the sea blue and the land in its own colour, no dark side, and
// the centre of the screen lit.
TEST(GlobePixelsTest, SimpleLightingShowsTheSeaBlueAndTheLandInItsColours)
{
    const struct
    {
        const char* edition;
        bool lite;
    } editions[] = {{"the reduced globe", true}, {"Ondrelle", false}};
    for (const auto& edition : editions)
    {
        SCOPED_TRACE(edition.edition);
        COrbelline* scene = edition.lite ? new COrbellineLite() : new COrbelline();
        // The full editions draw their ocean with the bump water.
        std::map<std::string, std::string> options;
        if (!edition.lite)
            options["ShaderWaterEnabled"] = "True";
        GlobeSceneRun globe(scene, options, 1, 320, 180);
        ASSERT_TRUE(globe.harness->Load());
        if (edition.lite)
            scene->LoadGlobe();
        else
            scene->SetMode("Ondrelle", 2);
        scene->SetLightingMode(1);
        globe.harness->Frame(60);
        SaveGlobeShot(*globe.harness, std::string("Simple ") + edition.edition + ".png");

        const DiscShares shares = SharesOfTheGlobe(*globe.harness);
        EXPECT_LT(shares.dark, 0.05) << "no dark side";
        EXPECT_GT(shares.sea, 0.15) << "the sea";
        EXPECT_GT(shares.land, 0.05) << "the land";
        const uint32_t centre = globe.harness->PixelAt(160, 90);
        EXPECT_GT(std::max({(centre >> 16) & 0xFF, (centre >> 8) & 0xFF, centre & 0xFF}), 64u)
            << "the centre of the screen is lit: " << std::hex << centre;
    }
}

// The oceans' plates carry their names: letters on clear, each its own, not
// a flat tint that shows as a square lying on the sea.
TEST(GlobePixelsTest, TheOceansPlatesCarryTheirNamesInLetters)
{
    GlobeSceneRun globe(new COrbelline());
    ASSERT_TRUE(globe.harness->Load());
    globe.scene->LoadGlobe();
    globe.harness->Frame(1);
    std::set<std::string> textures;
    for (const char* plate : {"bb_Atlantic", "bb3_Pacific"})
    {
        SCOPED_TRACE(plate);
        Ogre::Pass* pass =
            globe.scene->sceneManager->getEntity(plate)->getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(0);
        ASSERT_GT(pass->getNumTextureUnitStates(), 0u);
        const Ogre::TexturePtr texture = pass->getTextureUnitState(0)->_getTexturePtr();
        ASSERT_TRUE(texture);
        textures.insert(texture->getName());
        Ogre::Image picture;
        texture->convertToImage(picture);
        size_t clear = 0, lettered = 0;
        for (uint32_t y = 0; y < picture.getHeight(); ++y)
            for (uint32_t x = 0; x < picture.getWidth(); ++x)
            {
                const float alpha = picture.getColourAt(x, y, 0).a;
                clear += alpha < 0.1f;
                lettered += alpha > 0.6f;
            }
        const size_t all = picture.getWidth() * picture.getHeight();
        EXPECT_GT(lettered, all / 50) << "letters";
        EXPECT_GT(clear, all / 2) << "between and around them";
    }
    EXPECT_EQ(2u, textures.size()) << "each ocean its name";
}

// The oceans' plates, made billboards, turn to the camera where they lie:
// wherever the camera stands, each stays over its ocean.
TEST(GlobeSceneTest, TheOceansPlatesTurnToTheCameraWhereTheyLie)
{
    GlobeSceneRun globe(new COrbelline());
    ASSERT_TRUE(globe.harness->Load());
    globe.scene->LoadGlobe();
    globe.scene->InitBillboards();
    globe.harness->Frame(1);
    const auto onGlobe = [](float latitude, float longitude) {
        const float lat = Ogre::Math::DegreesToRadians(latitude);
        const float lon = Ogre::Math::DegreesToRadians(longitude);
        return Ogre::Vector3(std::sin(lon) * std::cos(lat), -std::cos(lon) * std::cos(lat), std::sin(lat));
    };
    const struct
    {
        const char* plate;
        float latitude;
        float longitude;
    } plates[] = {{"bb_Atlantic", 25.0f, -40.0f}, {"bb3_Pacific", 0.0f, -150.0f}};
    Ogre::SceneNode* cameraNode = globe.scene->camera->getParentSceneNode();
    for (const float cameraLongitude : {-40.0f, 60.0f, 150.0f, -120.0f})
    {
        cameraNode->setPosition(onGlobe(20.0f, cameraLongitude) * 60000.0f);
        cameraNode->_update(true, false);
        globe.scene->billboards.Update();
        for (const auto& place : plates)
        {
            Ogre::Entity* plate = globe.scene->sceneManager->getEntity(place.plate);
            plate->getParentSceneNode()->_update(true, false);
            const Ogre::Vector3 centre = plate->getWorldBoundingBox(true).getCenter();
            EXPECT_LT(centre.normalisedCopy().angleBetween(onGlobe(place.latitude, place.longitude)).valueDegrees(),
                      3.0f)
                << place.plate << " seen from longitude " << cameraLongitude;
        }
    }
}

// The lit modes shade the land and the sea alike: every piece of land wears a
// lit variant, and where the sun leaves the sea dark it leaves the land dark
// too, instead of the land keeping its day colours beside a black sea.
TEST(GlobePixelsTest, TheLitModesShadeTheLandAsTheSea)
{
    GlobeSceneRun globe(new COrbelline(), {{"ShaderWaterEnabled", "True"}}, 1, 320, 180);
    ASSERT_TRUE(globe.harness->Load());
    COrbelline& scene = *globe.scene;
    scene.SetMode("Ondrelle", 2);
    scene.SetLightingMode(1);
    globe.harness->Frame(60);
    const auto frame = [&globe] {
        std::vector<uint32_t> pixels;
        for (unsigned int y = 0; y < globe.harness->Height(); ++y)
            for (unsigned int x = 0; x < globe.harness->Width(); ++x)
                pixels.push_back(globe.harness->PixelAt(x, y));
        return pixels;
    };
    const std::vector<uint32_t> day = frame();
    const auto brightness = [](uint32_t pixel) {
        return static_cast<int>(((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF));
    };
    for (int mode : {2, 3})
    {
        SCOPED_TRACE(mode);
        scene.SetLightingMode(mode);
        globe.harness->Frame(10);
        SaveGlobeShot(*globe.harness, "Lit land and sea " + std::to_string(mode) + ".png");
        for (const auto& [name, object] : scene.sceneManager->getMovableObjects("Entity"))
            if (name.rfind("Continent_", 0) == 0)
            {
                const Ogre::Pass* pass =
                    static_cast<Ogre::Entity*>(object)->getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(0);
                EXPECT_EQ(0u, pass->getFragmentProgramName().find("Orbelline/LitFragment")) << name;
            }
        // The share of its day light each kind of surface keeps, compared in
        // squares of the screen that hold both, where both have the same sun.
        const std::vector<uint32_t> lit = frame();
        const unsigned int width = globe.harness->Width(), cell = 12;
        std::map<unsigned int, std::array<double, 4>> cells;
        for (size_t i = 0; i < day.size(); ++i)
        {
            const int r = (day[i] >> 16) & 0xFF, g = (day[i] >> 8) & 0xFF, b = day[i] & 0xFF;
            const bool sea = b > std::max(r, g) + 20;
            const bool land = !sea && (r > 64 || g > 64);
            if (!sea && !land)
                continue;
            std::array<double, 4>& sums = cells[static_cast<unsigned int>(i % width) / cell * 1000 +
                                                static_cast<unsigned int>(i / width) / cell];
            sums[land ? 2 : 0] +=
                std::min(1.0, brightness(lit[i]) / static_cast<double>(std::max(brightness(day[i]), 1)));
            sums[land ? 3 : 1] += 1;
        }
        double seaKept = 0, landKept = 0;
        int shared = 0;
        for (const auto& [key, sums] : cells)
            if (sums[1] >= 10 && sums[3] >= 10)
            {
                seaKept += sums[0] / sums[1];
                landKept += sums[2] / sums[3];
                ++shared;
            }
        ASSERT_GT(shared, 3);
        EXPECT_LT(landKept / shared, seaKept / shared + 0.25) << "the land keeps its day colours";
    }
}

namespace
{
// The full globe at 480 x 270 with the bump water, its tour standing still
// where the test puts it.
class StillTourTest : public ::testing::Test
{
protected:
    StillTourTest()
        : m_Run(new COrbelline(), {{"ShaderWaterEnabled", "True"}}, 1, 480, 270)
    {
    }

    void Start(int mapKind)
    {
        ASSERT_TRUE(m_Run.harness->Load());
        Scene().SetMode("Ondrelle", mapKind);
        Scene().rotationSpeed = 0.0f;
    }

    COrbelline& Scene() { return *m_Run.scene; }

    // The tour at the place and zoom; the picture is saved under the name.
    void LookAt(float latitude, float longitude, float zoom, const std::string& shot)
    {
        TourLookAt(Scene(), *m_Run.harness, latitude, longitude, zoom);
        SaveGlobeShot(*m_Run.harness, shot);
    }

    // The colours (r, g, b) of the square of 60 x 60 pixels about the picture's centre.
    std::vector<std::array<int, 3>> CentrePixels() const
    {
        std::vector<std::array<int, 3>> pixels;
        for (unsigned int y = 105; y < 165; ++y)
            for (unsigned int x = 210; x < 270; ++x)
            {
                const uint32_t pixel = m_Run.harness->PixelAt(x, y);
                pixels.push_back({static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
                                  static_cast<int>(pixel & 0xFF)});
            }
        return pixels;
    }

    GlobeSceneRun m_Run;
};
}

// Africa wears the relief of its normal map in every lighting mode: its land
// changes in brightness from slope to slope, and no slope goes black, where a
// continent without relief shows one flat colour.
TEST_F(StillTourTest, AfricasNormalMapShowsItsReliefInEveryLightingMode)
{
    Start(2);
    for (int mode : {1, 2, 3})
    {
        SCOPED_TRACE(mode);
        Scene().SetLightingMode(mode);
        // The Ethiopian Highlands, where the sun stands high at the scene's start.
        LookAt(10.0f, 39.0f, 0.0f, "Africa relief " + std::to_string(mode) + ".png");
        // The land of the centre, inside Africa's outline: the spread of its
        // brightness between the darkest and the brightest tenth (the grid's
        // thin lines over it are fewer than a tenth).
        std::vector<int> land;
        int black = 0;
        for (const auto& [r, g, b] : CentrePixels())
        {
            if (r + g + b < 60)
                ++black;
            else if (r > b + 20)
                land.push_back(r + g + b);
        }
        ASSERT_GT(land.size(), 1000u) << "the square lies on Africa";
        std::sort(land.begin(), land.end());
        EXPECT_GT(land[land.size() * 9 / 10] - land[land.size() / 10], 40) << "the slopes differ in brightness";
        EXPECT_LT(black, static_cast<int>(land.size() / 50)) << "no slope goes black";
    }
}

// The currents draw their ribbons along their courses and nothing else: the
// open South Atlantic, far from either course, stays sea-blue with the
// currents shown, in the simple and the scattering lighting.
TEST_F(StillTourTest, TheCurrentsLeaveTheOpenSeaClear)
{
    Start(1);
    Scene().SetCurrentsVisible(true);
    ASSERT_TRUE(Scene().currents);
    for (int mode : {1, 3})
    {
        SCOPED_TRACE(mode);
        Scene().SetLightingMode(mode);
        LookAt(-20.0f, -30.0f, 0.5f, "Open sea " + std::to_string(mode) + ".png");
        // The ribbons' pale cyan: green and blue alike, well above red.
        int cyan = 0;
        for (const auto& [r, g, b] : CentrePixels())
            cyan += g > 100 && std::abs(g - b) < 40 && r < g - 40 ? 1 : 0;
        EXPECT_EQ(0, cyan) << "pixels of the currents' colour on the open sea";
    }
}

// The sea's ripples shade the whole sea, not only the glint under the
// camera: from one pixel of open sea to the next along a row the brightness
// changes, in the simple and the scattering lighting.
TEST_F(StillTourTest, TheRipplesShadeTheSeaBesideTheGlint)
{
    Start(1);
    for (int mode : {1, 3})
    {
        SCOPED_TRACE(mode);
        Scene().SetLightingMode(mode);
        // The middle of the Atlantic; the glint stands right of the square.
        LookAt(0.0f, -30.0f, 0.0f, "Ripples " + std::to_string(mode) + ".png");
        const std::vector<std::array<int, 3>> pixels = CentrePixels();
        const auto isSea = [](const std::array<int, 3>& c) { return c[2] > c[0] + 40; };
        std::vector<int> steps;
        for (size_t i = 0; i + 1 < pixels.size(); ++i)
            if ((i + 1) % 60 != 0 && isSea(pixels[i]) && isSea(pixels[i + 1]))
                steps.push_back(std::abs(pixels[i + 1][0] + pixels[i + 1][1] + pixels[i + 1][2] - pixels[i][0] -
                                         pixels[i][1] - pixels[i][2]));
        ASSERT_GT(steps.size(), 2000u) << "the square lies on the sea";
        std::nth_element(steps.begin(), steps.begin() + steps.size() / 2, steps.end());
        EXPECT_GE(steps[steps.size() / 2], 3) << "the median step in brightness between neighbours";
    }
}

// The reduced globe's halo rises to its bright ring smoothly: walking in from
// the ring's brightest pixel toward the globe, no pixel is much darker than
// the one before (a step in the halo's picture shows as a staircase round the
// ring).
TEST(GlobePixelsTest, TheReducedGlobesHaloRisesSmoothlyToItsRing)
{
    COrbelline* scene = new COrbellineLite();
    scene->forceSimpleLighting = true;
    GlobeSceneRun globe(scene, {{"ShaderWaterEnabled", "True"}}, 1, 640, 360);
    ASSERT_TRUE(globe.harness->Load());
    scene->LoadGlobe();
    globe.harness->Frame(60);
    SaveGlobeShot(*globe.harness, "Reduced globe halo.png");
    const auto blue = [&globe](int x, int y) {
        return static_cast<int>(globe.harness->PixelAt(static_cast<unsigned int>(x), static_cast<unsigned int>(y)) & 0xFF);
    };
    // The halo's box: every pixel with some light.
    const int width = static_cast<int>(globe.harness->Width()), height = static_cast<int>(globe.harness->Height());
    int left = width, right = -1, top = height, bottom = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (blue(x, y) > 20)
                left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    ASSERT_LT(left, right);
    const double cx = (left + right) / 2.0, cy = (top + bottom) / 2.0, outer = (right - left) / 2.0;
    int steepest = 0;
    for (int degrees = 0; degrees < 360; degrees += 5)
    {
        const double angle = degrees * 3.14159265 / 180.0;
        std::vector<int> profile;
        for (double r = outer; r > outer * 0.5; r -= 1.0)
        {
            const int x = static_cast<int>(cx + r * std::cos(angle)), y = static_cast<int>(cy + r * std::sin(angle));
            if (x < 0 || y < 0 || x >= width || y >= height)
                break;
            profile.push_back(blue(x, y));
        }
        if (profile.size() < 20)
            continue;
        const size_t peak = static_cast<size_t>(std::max_element(profile.begin(), profile.end()) - profile.begin());
        for (size_t i = peak + 1; i < std::min(profile.size(), peak + 10); ++i)
            steepest = std::max(steepest, profile[i - 1] - profile[i]);
    }
    EXPECT_LT(steepest, 40);
}
