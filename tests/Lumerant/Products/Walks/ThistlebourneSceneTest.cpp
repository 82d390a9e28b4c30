// The Thistlebourne hills on their kit under the harness: the woodland's
// sound groups at the pack's dummies, a pack without dummies, and what it shows.
#include "WalkScene.h"

#include "Walks/Thistlebourne/Thistlebourne.h"

#include <CSceneLoader.h>
#include <QuadMesh.h>
#include <SceneFileBuilder.h>

#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace
{
Thistlebourne& ThistlebourneSceneOf(const SceneHarness& harness)
{
    return *static_cast<Thistlebourne*>(harness.App());
}

// The hills' scene without a single sound dummy: a meadow and a camera.
class BareThistlebourne : public Thistlebourne
{
public:
    bool LoadScene() override
    {
        CSceneLoader().Load("bare_hills.SSS", sceneManager);
        return true;
    }
};

std::string WriteBareHills()
{
    SceneFileBuilder builder;
    builder.AddMaterial("Heather 01", {{"Diffuse", {"heather.png"}}});
    QuadMesh ground;
    ground.AddQuad({0, 0, 0}, {5000, 0, 0}, {0, 5000, 0});
    ground.AddTo(builder, "Ground01", "Heather 01");
    builder.AddCamera("Camera01_s_01", "", SceneFileBuilder::LookingAt({0, -2000, 200}, {0, 1000, 100}),
                      SceneFileBuilder::Perspective(0.85f, 16.0f / 9.0f, 20.0f, 40000.0f));
    const std::string folder = TestPaths::MakeTempDir("bare-hills");
    EXPECT_TRUE(builder.Write(folder + "/bare_hills.SSS"));
    return folder;
}
}

TEST(ThistlebourneSceneTest, TheGroupsFindTheirDummiesInThePack)
{
    auto harness = WalkScene("ThistlebourneWallpaper").Load(new Thistlebourne());
    ASSERT_TRUE(harness);
    Thistlebourne& scene = ThistlebourneSceneOf(*harness);
    Ogre::SceneManager* manager = harness->App()->sceneManager;
    EXPECT_EQ(std::vector<Ogre::SceneNode*>{manager->getSceneNode("Oak02")}, scene.m_woodpeckers.m_positions.m_Items);
    const std::vector<Ogre::SceneNode*> birds = {manager->getSceneNode("Dummy_sound_birds01"),
                                                 manager->getSceneNode("Dummy_sound_birds02")};
    EXPECT_EQ(birds, scene.m_cuckoo.m_positions.m_Items);
    EXPECT_EQ(birds, scene.m_birds.m_positions.m_Items);
    EXPECT_EQ(1u, scene.m_crickets.m_positions.m_Items.size());
    EXPECT_EQ(8u, scene.m_birds.m_sounds.m_Items.size());
    EXPECT_EQ(2, scene.m_birds.m_maxLoops);
    EXPECT_EQ((std::vector<CRandomSoundGroup*>{&scene.m_woodpeckers, &scene.m_cuckoo, &scene.m_birds, &scene.m_crickets}),
              scene.getSoundGroups());

    // Two voices of birds call every one to three seconds: in ten seconds each
    // has sung at least three times, every song at one of the two dummies.
    harness->App()->enableSounds(true);
    harness->Frame(300);
    int songs = 0;
    for (int uses : scene.m_birds.m_sounds.m_UseCounts)
        songs += uses;
    EXPECT_GE(songs, 6);
    EXPECT_EQ(songs, scene.m_birds.m_positions.m_UseCounts[0] + scene.m_birds.m_positions.m_UseCounts[1]);
    EXPECT_TRUE(harness->Log().LinesStartingWith("Exception").empty());
}

TEST(ThistlebourneSceneTest, APackWithoutDummiesRunsSilent)
{
    WalkScene walk("ThistlebourneWallpaper");
    walk.options.folders.push_back(WriteBareHills());
    auto harness = walk.Load(new BareThistlebourne());
    ASSERT_TRUE(harness);
    Thistlebourne& scene = ThistlebourneSceneOf(*harness);
    harness->App()->enableSounds(true);
    harness->Frame(120);
    for (CRandomSoundGroup* group : scene.getSoundGroups())
    {
        EXPECT_TRUE(group->m_positions.m_Items.empty());
        EXPECT_FALSE(group->m_sounds.m_Items.empty()) << "the samples are there, only the places lack";
        EXPECT_TRUE(group->m_playing.empty());
        for (int uses : group->m_sounds.m_UseCounts)
            EXPECT_EQ(0, uses);
    }
}

TEST(ThistlebourneSceneTest, AlphaBlendedMaterialsDrawOpaqueAndTheHillsShow)
{
    auto harness = WalkScene("ThistlebourneWallpaper").Load(new Thistlebourne());
    ASSERT_TRUE(harness);
    const nlohmann::json dump = harness->Dump();
    const std::string bush = dump["entities"]["Bush01"]["materials"][0];
    EXPECT_EQ((std::vector<int>{Ogre::SBF_ONE, Ogre::SBF_ZERO}),
              dump["materials"][bush][0]["passes"][0]["blend"].get<std::vector<int>>());
    harness->Frame(30);
    const uint32_t ground = harness->PixelAt(harness->Width() / 2, harness->Height() - 6);
    EXPECT_GT((ground >> 8) & 0xFF, 20u) << "the heather is lit";
    // The stream runs down from the hills through the heather towards the walker.
    const auto stream = ColourAtMiddleOf(*harness, "Stream01");
    EXPECT_GT(stream[2], stream[0] + 20) << stream[0] << " " << stream[1] << " " << stream[2];
}

TEST(ThistlebourneSceneTest, TheDistantHillsMeetTheSkyWithNoBandOfTheirOwn)
{
    auto harness = WalkScene("ThistlebourneWallpaper").Load(new Thistlebourne());
    ASSERT_TRUE(harness);
    harness->Frame(30);
    const auto drawn = PixelsDrawnBy(*harness, harness->App()->sceneManager->getEntity("Panorama01"));
    ASSERT_GT(drawn.size(), 200u) << "the hills are in sight";
    // The hills are blue-green; any warmer pixel of theirs is a sky of their own between them and the sky.
    const auto warm = std::count_if(drawn.begin(), drawn.end(), [](const std::array<int, 3>& c) { return c[0] > c[2]; });
    EXPECT_LT(warm, static_cast<long>(drawn.size() / 50)) << warm << " of " << drawn.size();
}
