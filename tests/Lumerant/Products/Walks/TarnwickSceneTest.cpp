// The Tarnwick valley on its kit under the harness: its options, units,
// material steps, leaf falls, glow, sound groups and what it shows.
#include "WalkScene.h"

#include "Walks/Tarnwick/Tarnwick.h"

#include "Common/Effects/LeafFall/LeafFall.h"

#include <CGlow.h>
#include <OgreBASSSound.h>
#include <UnitController.h>
#include <UnitManager.h>

#include <OgreCamera.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgreRenderTexture.h>
#include <OgreViewport.h>
#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <lua.hpp>

#include <array>
#include <filesystem>
#include <set>

namespace
{
const std::vector<std::string> kWildlife = {"Snegir_big01", "Snegir_big02", "Squirrel01", "Deer01"};

Tarnwick& TarnwickSceneOf(const SceneHarness& harness)
{
    return *static_cast<Tarnwick*>(harness.App());
}

Ogre::SceneManager* TarnwickManagerOf(const SceneHarness& harness)
{
    return harness.App()->sceneManager;
}

// The first pass of an entity's first material as the dump shows it.
nlohmann::json TarnwickDumpedPass(const nlohmann::json& dump, const std::string& entity)
{
    const std::string material = dump["entities"][entity]["materials"][0];
    return dump["materials"][material][0]["passes"][0];
}

// The valley without its sky box.
class SkylessTarnwick : public Tarnwick
{
public:
    SkylessTarnwick() { m_SkyboxFile.clear(); }
};
}

TEST(TarnwickSceneTest, OnlyTheExactWordFalseSwitchesTheUnitsOff)
{
    const struct
    {
        const char* value; // null: no option
        bool units;
    } cases[] = {{nullptr, true}, {"false", true}, {"FALSE", true}, {"False", false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.value ? c.value : "(no option)");
        WalkScene walk("TarnwickWallpaper");
        if (c.value)
            walk.Option("EnableUnits", c.value);
        auto harness = walk.Load(new Tarnwick());
        ASSERT_TRUE(harness);
        Tarnwick& scene = TarnwickSceneOf(*harness);
        Ogre::SceneManager* manager = TarnwickManagerOf(*harness);
        EXPECT_EQ(c.units, scene.GetUnitController() != nullptr);
        EXPECT_EQ(c.units, manager->hasEntity("Roe01")) << "the units' pack is loaded only for units";
        EXPECT_EQ(c.units, scene.AreUnitsEnabled());
        for (const std::string& animal : kWildlife)
            EXPECT_EQ(c.units, manager->getEntity(animal)->getVisible()) << animal;
        harness->Frame(2);
    }
}

TEST(TarnwickSceneTest, TheRoeWalksOnlyWhenTheValuesEnableTheUnits)
{
    for (bool enabled : {true, false})
    {
        SCOPED_TRACE(enabled ? "Units.Enable 1" : "without Units.Enable");
        WalkScene walk("TarnwickWallpaper");
        if (!enabled)
            walk.Values({"Units.Enable"});
        auto harness = walk.Load(new Tarnwick());
        ASSERT_TRUE(harness);
        Tarnwick& scene = TarnwickSceneOf(*harness);
        ASSERT_NE(nullptr, scene.GetUnitController());
        ASSERT_TRUE(scene.GetUnitController()->IsInitialized());
        EXPECT_EQ(enabled, scene.AreUnitsEnabled());
        EXPECT_EQ(1u, scene.GetUnitController()->GetUnitManager()->GetUnits().size());
        EXPECT_FALSE(harness->Log().Contains("Generating surface")) << "the kit's surface file is taken";

        // The unit wears a clone of the skin template under its own material's name.
        Ogre::Entity* roe = TarnwickManagerOf(*harness)->getEntity("Roe01");
        const Ogre::Pass* skin = roe->getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(0);
        const Ogre::MaterialPtr diffuseSkin = Ogre::MaterialManager::getSingleton().getByName("DiffuseSkin", Ogre::RGN_AUTODETECT);
        ASSERT_TRUE(diffuseSkin);
        EXPECT_EQ("Roe 01", roe->getSubEntity(0)->getMaterialName());
        EXPECT_EQ(diffuseSkin->getTechnique(0)->getPass(0)->getVertexProgramName(), skin->getVertexProgramName());

        Ogre::SceneNode* dummy = TarnwickManagerOf(*harness)->getSceneNode("Roe01_Dummy");
        const Ogre::Vector3 start = dummy->_getDerivedPosition();
        harness->Frame(30);
        const float walked = start.distance(dummy->_getDerivedPosition());
        if (enabled)
            EXPECT_GT(walked, 10.0f);
        else
            EXPECT_EQ(0.0f, walked);
    }
}

TEST(TarnwickSceneTest, ACameraChangeReachesTheScriptOnlyWithUnits)
{
    for (bool units : {true, false})
    {
        SCOPED_TRACE(units ? "units" : "no units");
        WalkScene walk("TarnwickWallpaper");
        if (!units)
            walk.Option("EnableUnits", "False");
        auto harness = walk.Load(new Tarnwick());
        ASSERT_TRUE(harness);
        harness->Frame(1);
        Tarnwick& scene = TarnwickSceneOf(*harness);
        Ogre::SceneManager* manager = TarnwickManagerOf(*harness);
        Ogre::Camera* other = manager->createCamera("OtherCamera");
        manager->getRootSceneNode()->createChildSceneNode("OtherCameraNode", {100, -2000, 300})->attachObject(other);
        const double before = units ? ScriptNumber(*scene.GetUnitController(), "CameraChanges") : 0.0;
        ASSERT_TRUE(scene.SetCurrentCamera(other));
        EXPECT_EQ(other, scene.GetCurrentCamera());
        if (units)
        {
            EXPECT_EQ(before + 1.0, ScriptNumber(*scene.GetUnitController(), "CameraChanges"));
        }
        EXPECT_FALSE(scene.SetCurrentCamera(other)) << "the same camera again changes nothing";
        if (scene.GetGlow()->IsInitialised())
        {
            Ogre::RenderTarget* glow = scene.GetGlow()->GetTexture()->getBuffer()->getRenderTarget();
            EXPECT_EQ(other, glow->getViewport(0)->getCamera()) << "the glow draws what the scene shows";
        }
        harness->Frame(2);
    }
}

TEST(TarnwickSceneTest, MaterialsBecomeOpaqueButTheFadersHalosAddAndPanoramasAreNotFogged)
{
    auto harness = WalkScene("TarnwickWallpaper").Load(new Tarnwick());
    ASSERT_TRUE(harness);
    const nlohmann::json dump = harness->Dump();
    const std::vector<int> alphaBlend = {Ogre::SBF_SOURCE_ALPHA, Ogre::SBF_ONE_MINUS_SOURCE_ALPHA};
    EXPECT_EQ(alphaBlend, TarnwickDumpedPass(dump, "Mist01")["blend"].get<std::vector<int>>()) << "the fader's mist keeps its alpha";
    EXPECT_EQ((std::vector<int>{Ogre::SBF_ONE, Ogre::SBF_ZERO}), TarnwickDumpedPass(dump, "Bush01")["blend"].get<std::vector<int>>())
        << "an alpha-blended bush draws opaque";

    const nlohmann::json halo = TarnwickDumpedPass(dump, "bb2_Lamp_Halo01");
    EXPECT_EQ((std::vector<int>{Ogre::SBF_SOURCE_ALPHA, Ogre::SBF_ONE}), halo["blend"].get<std::vector<int>>());
    EXPECT_FALSE(halo["depthWrite"].get<bool>());
    EXPECT_EQ(61, dump["entities"]["bb2_Lamp_Halo01"]["renderQueue"].get<int>());

    const nlohmann::json panorama = TarnwickDumpedPass(dump, "Panorama01")["fog"];
    EXPECT_TRUE(panorama["override"].get<bool>());
    EXPECT_EQ(static_cast<int>(Ogre::FOG_NONE), panorama["mode"].get<int>());
    EXPECT_FALSE(TarnwickDumpedPass(dump, "Ground01")["fog"]["override"].get<bool>());
}

TEST(TarnwickSceneTest, LeavesFallPerAreaAndALeafWithoutAreaIsLogged)
{
    auto harness = WalkScene("TarnwickWallpaper").Load(new Tarnwick());
    ASSERT_TRUE(harness);
    const auto& areas = TarnwickSceneOf(*harness).GetLeafFalls().Areas();
    ASSERT_EQ(1u, areas.size());
    const LeafFall& oak = *areas.at("Oak");
    ASSERT_EQ(2u, oak.areaNodes.size());
    EXPECT_EQ("Leaffall_Oak01", oak.areaNodes[0]->getName());
    EXPECT_EQ("Leaffall_Oak02", oak.areaNodes[1]->getName());
    ASSERT_EQ(1u, oak.leafModels.size());
    EXPECT_EQ("Leaf_Oak01", oak.leafModels[0]->getName());
    EXPECT_TRUE(harness->Log().Contains("Failed to find leaffall area for leaf Leaf_Beech01."));
    for (const char* name : {"Leaffalls.Oak.Max.NumLeaves", "Leaffalls.Oak.AreaRadius", "Leaffalls.Oak.Scale"})
        EXPECT_TRUE(harness->App()->tuning.HasParameter(name)) << name;

    harness->Frame(90);
    int falling = 0;
    for (const auto& [name, object] : TarnwickManagerOf(*harness)->getMovableObjects("Entity"))
        falling += name.rfind("Leaf_Oak01", 0) == 0 && name != "Leaf_Oak01" && object->isVisible() ? 1 : 0;
    EXPECT_GT(falling, 0) << "leaves are in the air after three seconds";
}

TEST(TarnwickSceneTest, TheSkyGlowsAndEverythingElseButTheRaysHidesIt)
{
    auto harness = WalkScene("TarnwickWallpaper").Load(new Tarnwick());
    ASSERT_TRUE(harness);
    Tarnwick& scene = TarnwickSceneOf(*harness);
    ASSERT_TRUE(scene.GetGlow() && scene.GetGlow()->IsInitialised());
    const std::vector<Ogre::Entity*>& sky = scene.GetSkyboxEntities();
    ASSERT_FALSE(sky.empty());
    EXPECT_EQ(std::vector<Ogre::MovableObject*>(sky.begin(), sky.end()), scene.GetGlow()->GetGlowObjects());

    std::set<std::string> expected;
    for (const auto& [name, object] : TarnwickManagerOf(*harness)->getMovableObjects("Entity"))
        if (name.rfind("Skybox", 0) != 0 && name.rfind("bb_Ray", 0) != 0)
            expected.insert(name);
    std::set<std::string> occluders;
    for (Ogre::Entity* entity : scene.GetGlow()->GetOccluders())
        occluders.insert(entity->getName());
    EXPECT_EQ(expected, occluders);
    EXPECT_EQ(1u, occluders.count("Oak01_crown"));
    harness->Frame(3);
    harness.reset();

    auto skyless = WalkScene("TarnwickWallpaper").Load(new SkylessTarnwick());
    ASSERT_TRUE(skyless);
    const CGlow* glow = TarnwickSceneOf(*skyless).GetGlow();
    ASSERT_NE(nullptr, glow);
    EXPECT_TRUE(glow->GetGlowObjects().empty());
    EXPECT_TRUE(glow->GetOccluders().empty());
    skyless->Frame(3);
}

TEST(TarnwickSceneTest, TheGroupsAreFilledFromTheDummiesAndTheValues)
{
    auto harness = WalkScene("TarnwickWallpaper").Load(new Tarnwick());
    ASSERT_TRUE(harness);
    Tarnwick& scene = TarnwickSceneOf(*harness);
    const std::vector<CRandomSoundGroup*> groups = scene.getSoundGroups();
    ASSERT_EQ((std::vector<CRandomSoundGroup*>{&scene.m_woodpeckers, &scene.m_cuckoo, &scene.m_birds, &scene.m_crickets}),
              groups);
    Ogre::SceneManager* manager = TarnwickManagerOf(*harness);
    Ogre::SceneNode* oak = manager->getSceneNode("Oak03");
    EXPECT_EQ((std::vector<Ogre::SceneNode*>{oak, oak}), scene.m_woodpeckers.m_positions.m_Items)
        << "woodpeckers knock on the tree their dummies hang from";
    const std::vector<Ogre::SceneNode*> birds = {manager->getSceneNode("Dummy_sound_birds01"),
                                                 manager->getSceneNode("Dummy_sound_birds02")};
    EXPECT_EQ(birds, scene.m_cuckoo.m_positions.m_Items);
    EXPECT_EQ(birds, scene.m_birds.m_positions.m_Items);
    EXPECT_EQ(std::vector<Ogre::SceneNode*>{manager->getSceneNode("Dummy_sound_crickets01")},
              scene.m_crickets.m_positions.m_Items);

    const struct
    {
        const CRandomSoundGroup& group;
        size_t samples;
        float minDistance, minTime, maxTime;
        int voices, maxLoops;
    } rows[] = {
        {scene.m_woodpeckers, 4, 600, 6, 14, 1, 1},
        {scene.m_cuckoo, 1, 900, 10, 25, 1, 4},
        {scene.m_birds, 8, 700, 1, 4, 2, 3}, // "MaxLoopRange" 3.9 repeats at most 3 times
        {scene.m_crickets, 6, 400, 0.5f, 2, 1, 2},
    };
    for (size_t i = 0; i < 4; ++i)
    {
        SCOPED_TRACE("group " + std::to_string(i));
        const auto& row = rows[i];
        EXPECT_EQ(row.samples, row.group.m_sounds.m_Items.size());
        for (OgreBASS::CSound* sample : row.group.m_sounds.m_Items)
        {
            EXPECT_FLOAT_EQ(row.minDistance, sample->Get3DMinDistance());
            EXPECT_FLOAT_EQ(1000000.0f, sample->Get3DMaxDistance());
        }
        EXPECT_FLOAT_EQ(row.minTime, row.group.m_minTime);
        EXPECT_FLOAT_EQ(row.maxTime, row.group.m_maxTime);
        EXPECT_EQ(row.voices, row.group.m_numVoices);
        EXPECT_EQ(1, row.group.m_minLoops);
        EXPECT_EQ(row.maxLoops, row.group.m_maxLoops);
    }
    ASSERT_NE(nullptr, harness->App()->music);
    ASSERT_EQ(2u, harness->App()->sounds.size()) << "the ambient loop and the river";
    EXPECT_FLOAT_EQ(0.4f, harness->App()->sounds[0]->GetMasterVolume());
    EXPECT_FLOAT_EQ(800.0f, harness->App()->sounds[1]->Get3DMinDistance());
}

TEST(TarnwickSceneTest, WithoutSoundValuesTheGroupsAreSilentAndTheAmbienceMuted)
{
    WalkScene walk("TarnwickWallpaper");
    walk.Values({"Sounds."});
    auto harness = walk.Load(new Tarnwick());
    ASSERT_TRUE(harness);
    Tarnwick& scene = TarnwickSceneOf(*harness);
    for (CRandomSoundGroup* group : scene.getSoundGroups())
    {
        EXPECT_EQ(0, group->m_numVoices);
        EXPECT_TRUE(group->m_voices.empty());
    }
    ASSERT_FALSE(harness->App()->sounds.empty());
    EXPECT_EQ(0.0f, harness->App()->sounds[0]->GetMasterVolume());
    harness->App()->enableSounds(true);
    harness->Frame(60);
    for (CRandomSoundGroup* group : scene.getSoundGroups())
        EXPECT_TRUE(group->m_playing.empty());
}

TEST(TarnwickSceneTest, AKitWithoutAmbienceOrRiverPlaysTheRest)
{
    // A copy of the kit's content without the two loops.
    const std::string kit = SceneKits::FolderOf("TarnwickWallpaper");
    const std::string copy = TestPaths::MakeTempDir("tarnwick-no-loops");
    std::filesystem::copy(kit, copy, std::filesystem::copy_options::recursive);
    std::filesystem::remove(copy + "/Sounds/ambient01.ogg");
    std::filesystem::remove(copy + "/Sounds/river_flow_mono.ogg");
    EnterTestWorkingFolder();
    SceneHarnessOptions options;
    options.recordSound = true;
    options.AddContentFolder(copy);
    SceneHarness harness(new Tarnwick(), options);
    ASSERT_TRUE(harness.Load());
    EXPECT_TRUE(harness.App()->sounds.empty());
    EXPECT_NE(nullptr, harness.App()->music);
    EXPECT_EQ(8u, TarnwickSceneOf(harness).m_birds.m_sounds.m_Items.size());
    harness.Frame(5);
}

TEST(TarnwickSceneTest, TheValleyShowsGrassTreesAndSky)
{
    auto harness = WalkScene("TarnwickWallpaper").Load(new Tarnwick());
    ASSERT_TRUE(harness);
    harness->Frame(45);
    EXPECT_TRUE(harness->Log().LinesStartingWith("Exception").empty());
    const auto colour = [&harness](unsigned int x, unsigned int y) {
        const uint32_t rgb = harness->PixelAt(x, y);
        return std::array<int, 3>{static_cast<int>(rgb >> 16), static_cast<int>((rgb >> 8) & 0xFF),
                                  static_cast<int>(rgb & 0xFF)};
    };
    // The meadow at the bottom is green; the sky at the top is bright and bluish.
    const auto meadow = colour(harness->Width() / 2 + 40, harness->Height() - 8);
    EXPECT_GT(meadow[1], meadow[2]);
    EXPECT_GT(meadow[1], 30);
    const auto sky = colour(harness->Width() / 2, 4);
    EXPECT_GT(sky[2], 90);
    // The river crosses the valley ahead, bluish grey against the meadow.
    const auto river = ColourAtMiddleOf(*harness, "River01");
    EXPECT_GT(river[2], river[0] + 20) << river[0] << " " << river[1] << " " << river[2];
}

TEST(TarnwickSceneTest, TheOakCrownsReadAsGreenFoliage)
{
    auto harness = WalkScene("TarnwickWallpaper").Load(new Tarnwick());
    ASSERT_TRUE(harness);
    harness->Frame(30);
    std::vector<std::array<int, 3>> leaves;
    for (const char* crown : {"Oak01_crown", "Oak02_crown"})
    {
        const auto drawn = PixelsDrawnBy(*harness, harness->App()->sceneManager->getEntity(crown));
        leaves.insert(leaves.end(), drawn.begin(), drawn.end());
    }
    ASSERT_GT(leaves.size(), 200u) << "the crowns are in sight";
    // Leaves with a touch of autumn stay green: patches redder than green are a pattern, not foliage.
    const auto red = std::count_if(leaves.begin(), leaves.end(), [](const std::array<int, 3>& c) { return c[0] > c[1]; });
    EXPECT_LT(red, static_cast<long>(leaves.size() / 20)) << red << " of " << leaves.size();
}

TEST(TarnwickSceneTest, TheLampsHaloCardTurnsItsFrontToTheCamera)
{
    auto harness = WalkScene("TarnwickWallpaper").Load(new Tarnwick());
    ASSERT_TRUE(harness);
    harness->Frame(30);
    // A one-sided card: turned with its back to the camera, it draws nothing.
    EXPECT_FALSE(PixelsDrawnBy(*harness, harness->App()->sceneManager->getEntity("bb2_Lamp_Halo01")).empty());
}
