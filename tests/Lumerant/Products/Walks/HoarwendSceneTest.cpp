// The frosty walk on its kit under the harness: its options, material steps,
// the glittering snow on its two carriers, the falling snow, a kit or pack
// missing pieces, and the woodland's sounds in winter.
#include "WalkScene.h"

#include "HoarwendKit.h"

#include "Walks/Hoarwend/Hoarwend.h"

#include <UnitController.h>

#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace
{
Hoarwend& HoarwendSceneOf(const SceneHarness& harness)
{
    return *static_cast<Hoarwend*>(harness.App());
}

nlohmann::json DumpedPass(const nlohmann::json& dump, const std::string& entity)
{
    const std::string material = dump["entities"][entity]["materials"][0];
    return dump["materials"][material][0]["passes"][0];
}

size_t GlintCount(const Walks::CSnowSparkles& sparkles)
{
    size_t count = 0;
    for (const Walks::TSparkleBlock& block : sparkles.GetBlocks())
        count += block.sparkles.size();
    return count;
}

size_t BuiltBlocks(const Walks::CSnowSparkles& sparkles)
{
    size_t built = 0;
    for (const Walks::TSparkleBlock& block : sparkles.GetBlocks())
        built += block.GetEntity() ? 1 : 0;
    return built;
}

// The walk's pack without the named entities and scene nodes, as if it never had them.
class StrippedHoarwend : public Hoarwend
{
public:
    StrippedHoarwend(std::vector<std::string> entities, std::vector<std::string> nodes)
        : m_Entities(std::move(entities))
        , m_Nodes(std::move(nodes))
    {
    }

    bool LoadScene() override
    {
        Hoarwend::LoadScene();
        for (const std::string& name : m_Entities)
            sceneManager->destroyEntity(name);
        for (const std::string& name : m_Nodes)
            sceneManager->destroySceneNode(name);
        return true;
    }

private:
    std::vector<std::string> m_Entities;
    std::vector<std::string> m_Nodes;
};

// The pixels of the upper third of the frame, where the flakes fall before the sky and the hills.
std::vector<uint32_t> UpperThird(const SceneHarness& harness)
{
    std::vector<uint32_t> pixels;
    for (unsigned int y = 0; y < harness.Height() / 3; ++y)
        for (unsigned int x = 0; x < harness.Width(); ++x)
            pixels.push_back(harness.PixelAt(x, y));
    return pixels;
}

// How many pixels of b are brighter than those of a by more than 30 over the three channels.
int BrightenedPixels(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b)
{
    int count = 0;
    for (size_t i = 0; i < a.size(); ++i)
    {
        int gain = 0;
        for (int shift : {0, 8, 16})
            gain += static_cast<int>((b[i] >> shift) & 0xFF) - static_cast<int>((a[i] >> shift) & 0xFF);
        count += gain > 30 ? 1 : 0;
    }
    return count;
}
}

TEST(HoarwendSceneTest, OnlyTheExactWordFalseSwitchesAFeatureOff)
{
    for (const char* value : {"false", "False"})
    {
        SCOPED_TRACE(value);
        const bool on = std::string(value) != "False";
        WalkScene walk("HoarwendWallpaper");
        walk.Option("EnableUnits", value).Option("EnableSnowSparkles", value).Option("EnableSnowfall", value);
        auto harness = walk.Load(new Hoarwend());
        ASSERT_TRUE(harness);
        harness->Frame(3);
        Hoarwend& scene = HoarwendSceneOf(*harness);
        EXPECT_EQ(on, scene.AreUnitsEnabled());
        EXPECT_EQ(on, scene.GetUnitController() != nullptr);
        EXPECT_EQ(on, scene.AreSnowSparklesEnabled());
        EXPECT_EQ(on, BuiltBlocks(scene.GetSparkles()) > 0) << "only drawn sparkles build their blocks";
        EXPECT_EQ(on, scene.IsSnowfallEnabled());
        EXPECT_EQ(on, scene.GetSnowfall().renderer.GetEntity() != nullptr) << "only falling snow is drawn";
        EXPECT_TRUE(harness->Log().LinesStartingWith("Exception").empty());
    }
}

TEST(HoarwendSceneTest, TheSnowAndTheFaderKeepTheirBlendingWhileTheRestDrawsOpaque)
{
    auto harness = WalkScene("HoarwendWallpaper").Load(new Hoarwend());
    ASSERT_TRUE(harness);
    harness->Frame(2);
    const nlohmann::json dump = harness->Dump();
    const std::vector<int> alphaBlend = {Ogre::SBF_SOURCE_ALPHA, Ogre::SBF_ONE_MINUS_SOURCE_ALPHA};
    EXPECT_EQ("Lamp_Fader", dump["entities"]["Lamp_glow01"]["materials"][0]);
    EXPECT_EQ(alphaBlend, DumpedPass(dump, "Lamp_glow01")["blend"].get<std::vector<int>>());
    EXPECT_EQ(alphaBlend, DumpedPass(dump, "Drift01")["blend"].get<std::vector<int>>()) << "a snow material";
    EXPECT_EQ((std::vector<int>{Ogre::SBF_ONE, Ogre::SBF_ZERO}), DumpedPass(dump, "Icicles01")["blend"].get<std::vector<int>>());
    const Ogre::MaterialPtr snow = Ogre::MaterialManager::getSingleton().getByName("Snow", Ogre::RGN_AUTODETECT);
    ASSERT_TRUE(snow);
    EXPECT_EQ(Ogre::SBF_ONE_MINUS_SOURCE_ALPHA, snow->getTechnique(0)->getPass(0)->getDestBlendFactor());

    const nlohmann::json panorama = DumpedPass(dump, "Panorama01")["fog"];
    EXPECT_TRUE(panorama["override"].get<bool>());
    EXPECT_EQ(static_cast<int>(Ogre::FOG_NONE), panorama["mode"].get<int>());
    for (const char* hidden : {"Line002", "Plane001", "Snowsparkle01", "Snowsparkle02"})
        EXPECT_FALSE(dump["entities"][hidden]["visible"].get<bool>()) << hidden;
}

TEST(HoarwendSceneTest, TheGlintsCoverTheirCarriersInTheirGridsWhereTheMasksAreBright)
{
    auto harness = WalkScene("HoarwendWallpaper").Load(new Hoarwend());
    ASSERT_TRUE(harness);
    harness->Frame(2);
    Hoarwend& scene = HoarwendSceneOf(*harness);
    Ogre::SceneManager* manager = harness->App()->sceneManager;
    const Walks::CSnowSparkles& field = scene.GetSparkles();
    const Walks::CSnowSparkles& bank = scene.GetSparkles2();
    EXPECT_EQ(16u, field.GetBlocks().size());
    EXPECT_EQ(4u, bank.GetBlocks().size());
    EXPECT_EQ(manager->getEntity("Snowsparkle01"), field.GetCarrier());
    EXPECT_EQ(manager->getEntity("Snowsparkle02"), bank.GetCarrier());
    for (const Walks::CSnowSparkles* sparkles : {&field, &bank})
    {
        EXPECT_TRUE(sparkles->GetTexture());
        EXPECT_TRUE(sparkles->HasMask());
        EXPECT_GT(GlintCount(*sparkles), 100u);
        ASSERT_TRUE(sparkles->GetMaterial());
        EXPECT_EQ(0u, sparkles->GetMaterial()->getName().rfind("SnowSparckle", 0));
    }
    EXPECT_NE(field.GetMaterial(), bank.GetMaterial());
    // The field's mask is bright on its left half only (its glints stray 25 units at most).
    const float middle = 0.5f * (HoarwendKit::kFieldX0 + HoarwendKit::kFieldX1);
    for (const Walks::TSparkleBlock& block : field.GetBlocks())
        for (const Walks::TSparkleBlock::Sparkle& glint : block.sparkles)
            ASSERT_LT(glint.position.x, middle + 26.0f);
    // The walker sees part of the field: those blocks are built, in their queue.
    const size_t built = BuiltBlocks(field);
    EXPECT_GT(built, 0u);
    for (const Walks::TSparkleBlock& block : field.GetBlocks())
    {
        if (block.GetEntity())
        {
            EXPECT_EQ(0u, block.GetEntity()->getName().rfind("sparkles", 0));
            EXPECT_EQ(51, block.GetEntity()->getRenderQueueGroup());
            EXPECT_FALSE(block.dirty);
        }
    }
}

TEST(HoarwendSceneTest, WithoutTheGlintPictureNeitherSurfaceGlitters)
{
    // The kit's pictures but the glint.
    const std::string kit = SceneKits::FolderOf("HoarwendWallpaper");
    const std::string textures = TestPaths::MakeTempDir("hoarwend-textures");
    for (const auto& entry : std::filesystem::directory_iterator(kit + "/Textures"))
    {
        if (entry.path().filename() != "SnowSparkle.tga")
            std::filesystem::copy_file(entry.path(), textures + "/" + entry.path().filename().string());
    }
    EnterTestWorkingFolder();
    SceneHarnessOptions options;
    options.recordSound = true;
    options.folders = {kit, kit + "/Materials", textures, kit + "/Sounds"};
    SceneHarness harness(new Hoarwend(), options);
    ASSERT_TRUE(harness.Load());
    harness.Frame(2);
    EXPECT_TRUE(harness.Log().Contains("Failed to load snow sparkle texture SnowSparkle.tga."));
    Hoarwend& scene = HoarwendSceneOf(harness);
    for (const Walks::CSnowSparkles* sparkles : {&scene.GetSparkles(), &scene.GetSparkles2()})
    {
        EXPECT_FALSE(sparkles->GetTexture());
        EXPECT_FALSE(sparkles->HasMask());
        EXPECT_EQ(nullptr, sparkles->GetCarrier());
        EXPECT_TRUE(sparkles->GetBlocks().empty());
    }
    EXPECT_TRUE(harness.App()->sceneManager->getEntity("Snowsparkle01")->getVisible()) << "nobody took it as carrier";
}

TEST(HoarwendSceneTest, APackWithoutASecondCarrierOrSnowNodeRunsWithoutThem)
{
    auto harness = WalkScene("HoarwendWallpaper").Load(new StrippedHoarwend({"Snowsparkle02"}, {"Dummy_snow01"}));
    ASSERT_TRUE(harness);
    harness->Frame(3);
    Hoarwend& scene = HoarwendSceneOf(*harness);
    EXPECT_TRUE(harness->Log().Contains("Failed to find entity Snowsparkle02."));
    EXPECT_FALSE(harness->Log().Contains("Failed to find entity Snowsparkle01."));
    EXPECT_NE(nullptr, scene.GetSparkles().GetCarrier());
    EXPECT_EQ(nullptr, scene.GetSparkles2().GetCarrier());
    EXPECT_TRUE(scene.GetSparkles2().GetTexture()) << "the texture came before the carrier";
    EXPECT_FALSE(scene.IsSnowfallStarted());
    EXPECT_TRUE(scene.GetSnowfall().particles.empty());
    EXPECT_FALSE(scene.GetSnowfall().renderer.GetEntity());
    EXPECT_TRUE(harness->Log().LinesStartingWith("Exception").empty());
}

TEST(HoarwendSceneTest, WithoutTheFieldsCarrierTheBankIsNotSetUpEither)
{
    auto harness = WalkScene("HoarwendWallpaper").Load(new StrippedHoarwend({"Snowsparkle01"}, {}));
    ASSERT_TRUE(harness);
    harness->Frame(2);
    Hoarwend& scene = HoarwendSceneOf(*harness);
    EXPECT_TRUE(harness->Log().Contains("Failed to find entity Snowsparkle01."));
    EXPECT_TRUE(scene.GetSparkles().GetTexture()) << "the texture came before the carrier";
    const Walks::CSnowSparkles& bank = scene.GetSparkles2();
    EXPECT_FALSE(bank.GetTexture());
    EXPECT_FALSE(bank.HasMask());
    EXPECT_EQ(nullptr, bank.GetCarrier());
    EXPECT_TRUE(bank.GetBlocks().empty());
    EXPECT_TRUE(harness->App()->sceneManager->getEntity("Snowsparkle02")->getVisible()) << "nobody took it as carrier";
}

TEST(HoarwendSceneTest, ABuiltBlockIsNotGivenItsMaterialAgainEveryFrame)
{
    auto harness = WalkScene("HoarwendWallpaper").Load(new Hoarwend());
    ASSERT_TRUE(harness);
    harness->Frame(2);
    Ogre::Entity* built = nullptr;
    for (const Walks::TSparkleBlock& block : HoarwendSceneOf(*harness).GetSparkles().GetBlocks())
        built = built ? built : block.GetEntity();
    ASSERT_NE(nullptr, built);
    EXPECT_EQ(HoarwendSceneOf(*harness).GetSparkles().GetMaterial(), built->getSubEntity(0)->getMaterial());
    const Ogre::MaterialPtr other = HoarwendSceneOf(*harness).GetSparkles().GetMaterial()->clone("SparklesOfAnotherKind");
    built->getSubEntity(0)->setMaterial(other);
    harness->Frame(2);
    EXPECT_EQ(other, built->getSubEntity(0)->getMaterial());
}

TEST(HoarwendSceneTest, AFullSnowfallIsFallingWhenTheSceneFadesIn)
{
    std::vector<uint32_t> frames[2];
    for (bool snowfall : {false, true})
    {
        SCOPED_TRACE(snowfall ? "snowfall" : "no snowfall");
        WalkScene walk("HoarwendWallpaper");
        walk.Option("EnableSnowfall", snowfall ? "True" : "False").Option("EnableSnowSparkles", "False");
        auto harness = walk.Load(new Hoarwend());
        ASSERT_TRUE(harness);
        Hoarwend& scene = HoarwendSceneOf(*harness);
        // Twenty seconds of snow have fallen before the first frame; the
        // first flakes live 16 to 24 seconds, and those that melted are gone.
        const Walks::CSnowfallParticleSystem& fallen = scene.GetSnowfall();
        EXPECT_GT(fallen.particles.size(), 3000u);
        EXPECT_LT(fallen.particles.size(), Walks::CSnowfallParticleSystem::kMaxFlakes);
        EXPECT_TRUE(std::none_of(fallen.particles.begin(), fallen.particles.end(),
                                 [](const auto& flake) { return flake.dead; }));
        EXPECT_EQ(fallen.particles.size(), fallen.renderer.GetRenderList().size());
        // One second: the scene has faded in, and only some 250 flakes more were born.
        harness->Frame(30);
        frames[snowfall] = UpperThird(*harness);
    }
    const int flakes = BrightenedPixels(frames[0], frames[1]);
    EXPECT_GT(flakes, 40) << "pixels the flakes brighten";
}

TEST(HoarwendSceneTest, TheWinterWoodHasItsBirdsButNoAmbienceRiverOrCrickets)
{
    auto harness = WalkScene("HoarwendWallpaper").Load(new Hoarwend());
    ASSERT_TRUE(harness);
    Hoarwend& scene = HoarwendSceneOf(*harness);
    Ogre::SceneManager* manager = harness->App()->sceneManager;
    Ogre::SceneNode* oak = manager->getSceneNode("Oak02");
    EXPECT_EQ((std::vector<Ogre::SceneNode*>{oak, oak}), scene.m_woodpeckers.m_positions.m_Items);
    EXPECT_EQ(4u, scene.m_woodpeckers.m_sounds.m_Items.size());
    const std::vector<Ogre::SceneNode*> birds = {manager->getSceneNode("Dummy_sound_birds01")};
    EXPECT_EQ(birds, scene.m_cuckoo.m_positions.m_Items);
    EXPECT_EQ(birds, scene.m_birds.m_positions.m_Items);
    EXPECT_EQ(8u, scene.m_birds.m_sounds.m_Items.size());
    EXPECT_EQ(3, scene.m_birds.m_maxLoops);
    EXPECT_TRUE(scene.m_crickets.m_positions.m_Items.empty());
    EXPECT_TRUE(scene.m_crickets.m_sounds.m_Items.empty()) << "the kit has cricket tones; winter leaves them out";
    EXPECT_TRUE(harness->App()->sounds.empty()) << "no ambient loop, no river";
    EXPECT_NE(nullptr, harness->App()->music);

    // Two voices wait one to four seconds between songs: in ten seconds each sings at least twice.
    harness->App()->enableSounds(true);
    harness->Frame(300);
    int songs = 0;
    for (int uses : scene.m_birds.m_sounds.m_UseCounts)
        songs += uses;
    EXPECT_GE(songs, 4);
}
