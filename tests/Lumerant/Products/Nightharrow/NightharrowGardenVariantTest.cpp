// The garden on copies of its kit with other files: a small scene without
// water, cauldron, fan or spider, and flames at one fixed rate.
#include "NightharrowScene.h"

#include <CGlobalTimer.h>
#include <QuadMesh.h>
#include <SceneFileBuilder.h>

#include <OgreEntity.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

using ::testing::ElementsAre;
using ::testing::SizeIs;

namespace
{
// A copy of the kit whose garden is a few flames and halos on a lawn, with these values.
std::string SmallGardenKit(const std::string& values)
{
    const std::string kit = TestPaths::MakeTempDir("NightharrowSmall");
    std::filesystem::copy(SceneKits::FolderOf("NightharrowWallpaper"), kit,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    SceneFileBuilder garden;
    QuadMesh card;
    card.AddQuad({0, 0, 0}, {60, 0, 0}, {0, 0, 100});
    card.AddTo(garden, "bb_Candle_flame01", "Nightharrow/CandleFlame", SceneFileBuilder::Translation(-300, 1500, 200));
    card.AddTo(garden, "bb_Torch_flame01", "Nightharrow/TorchFlame", SceneFileBuilder::Translation(0, 1500, 200));
    // Both patterns: a flame.
    card.AddTo(garden, "bb_Torch_flame_halo01", "Nightharrow/TorchFlame", SceneFileBuilder::Translation(300, 1500, 200));
    card.AddTo(garden, "bb2_Lamp_halo01", "Nightharrow/LampHalo", SceneFileBuilder::Translation(-300, 1400, 200));
    card.AddTo(garden, "bb_Lamp_Halo02", "Nightharrow/LampHalo", SceneFileBuilder::Translation(300, 1400, 200));
    QuadMesh lawn;
    lawn.AddQuad({0, 0, 0}, {3000, 0, 0}, {0, 3000, 0});
    lawn.AddTo(garden, "Ground01", "Nightharrow/Grass");
    EXPECT_TRUE(garden.Write(kit + "/Nightharrow.SSS"));
    std::ofstream(kit + "/values.txt", std::ios::trunc) << values;
    return kit;
}

const Ogre::TextureUnitState* FlameUnit(Ogre::SceneManager* scene, const std::string& flame)
{
    return scene->getEntity(flame)->getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(0)->getTextureUnitState(0);
}
}

TEST(NightharrowGardenVariantTest, AGardenWithoutWaterSaysSoAndRunsWithoutItsMissingParts)
{
    auto* garden = new Nightharrow();
    auto harness = LoadGarden(garden, GardenOptions(SmallGardenKit("")));
    ASSERT_NE(nullptr, harness);
    EXPECT_THAT(harness->Log().LinesStartingWith("Error: object"), ElementsAre("Error: object Water_low01 not found."));
    EXPECT_TRUE(garden->GetWater().underwaterObjects.empty());
    EXPECT_TRUE(garden->GetWater().abovewaterObjects.empty());
    EXPECT_TRUE(garden->GetWater().skyObjects.empty());
    EXPECT_FALSE(garden->sceneManager->hasEntity("Reflection_Skybox01"));
    EXPECT_THAT(harness->Log().LinesStartingWith("Error: Failed to add noise object."), SizeIs(1));
    EXPECT_THAT(harness->Log().LinesStartingWith("Error: no node Dummy_cauldron01"), SizeIs(1));
    EXPECT_EQ(nullptr, garden->GetSteam().emitter.node);

    harness->Frame(5);
    Ogre::Camera* other = garden->sceneManager->createCamera("Spare");
    EXPECT_TRUE(garden->SetCurrentCamera(other)) << "no spider to hide";
    harness->Frame();
    EXPECT_TRUE(harness->Log().LinesStartingWith("Exception").empty());
}

TEST(NightharrowGardenVariantTest, FlamesAtOneRateEachStartAtTheirOwnFrameAndHalosShareTheirFade)
{
    auto* garden = new Nightharrow();
    auto harness = LoadGarden(garden, GardenOptions(SmallGardenKit("Flames.FPS_From 25\nFlames.FPS_To 25\n")));
    ASSERT_NE(nullptr, harness);
    Ogre::SceneManager* scene = garden->sceneManager;
    const std::vector<std::string> frames = {"Flame_0.png", "Flame_1.png", "Flame_2.png", "Flame_3.png"};
    for (const char* flame : {"bb_Candle_flame01", "bb_Torch_flame01", "bb_Torch_flame_halo01"})
    {
        SCOPED_TRACE(flame);
        EXPECT_EQ(70, scene->getEntity(flame)->getRenderQueueGroup());
        EXPECT_EQ(std::string(flame) + "_material", scene->getEntity(flame)->getSubEntity(0)->getMaterialName());
        const Ogre::TextureUnitState* unit = FlameUnit(scene, flame);
        ASSERT_EQ(4u, unit->getNumFrames());
        EXPECT_FLOAT_EQ(4.0f / 25.0f, unit->getAnimationDuration());
        // The frames keep their order from wherever the flame starts.
        const auto first = std::find(frames.begin(), frames.end(), unit->getFrameTextureName(0));
        ASSERT_NE(frames.end(), first);
        for (unsigned int frame = 0; frame < 4; ++frame)
            EXPECT_EQ(frames[(static_cast<size_t>(first - frames.begin()) + frame) % 4], unit->getFrameTextureName(frame));
    }
    // Both halos use one material: one fade for the two.
    EXPECT_THAT(garden->GetHalos().GetMaterials(), ElementsAre("Nightharrow/LampHalo"));
    for (const char* halo : {"bb2_Lamp_halo01", "bb_Lamp_Halo02"})
    {
        EXPECT_EQ(71, scene->getEntity(halo)->getRenderQueueGroup()) << halo;
        const Ogre::Pass* pass = scene->getEntity(halo)->getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(0);
        EXPECT_FALSE(pass->getDepthWriteEnabled()) << halo;
        EXPECT_EQ(Ogre::SBF_ONE, pass->getDestBlendFactor()) << halo;
    }
}

namespace
{
// Counts the frame hooks the framework calls.
class CountingGarden : public Nightharrow
{
public:
    void UpdateScene(const Ogre::FrameEvent& event) override
    {
        ++updates;
        Nightharrow::UpdateScene(event);
    }
    void PreUpdateScene(const Ogre::FrameEvent& event) override
    {
        ++preUpdates;
        Nightharrow::PreUpdateScene(event);
    }

    int updates = 0;
    int preUpdates = 0;
};
}

// Each water update moves the ripples on by one frame's time, so they count
// the updates: with two windows, two a frame.
TEST(NightharrowGardenVariantTest, ASecondWindowBringsTheWaterUpToDateForItsOwnCameraOnly)
{
    SceneHarnessOptions options = GardenOptions();
    options.windows = 2;
    auto* garden = new CountingGarden();
    auto harness = LoadGarden(garden, options);
    ASSERT_NE(nullptr, harness);
    harness->Frame();
    const WatermillWater& water = garden->GetWater();
    // The river's ripples drift at a known speed, whatever the kit gives;
    // one update outside a frame, over a frame's time.
    garden->tuning.SetParameter("Water.Bump.TexCoord.Displ_X", 0.02f);
    CGlobalTimer::getSingleton().delta = options.step;
    const Ogre::Vector2 start = water.GetBumpOffset(0);
    garden->PreUpdateScene(Ogre::FrameEvent());
    const Ogre::Vector2 oneUpdate = water.GetBumpOffset(0) - start;
    ASSERT_GT(oneUpdate.length(), 0.0f) << "the ripples move";
    const Ogre::Vector2 before = water.GetBumpOffset(0);
    garden->updates = garden->preUpdates = 0;
    harness->Frame(3);
    EXPECT_EQ(3, garden->updates);
    EXPECT_EQ(3, garden->preUpdates);
    const Ogre::Vector2 moved = water.GetBumpOffset(0) - before;
    EXPECT_NEAR(moved.length() / oneUpdate.length(), 6.0f, 1e-3f) << "three frames of two windows";
    EXPECT_TRUE(harness->Log().LinesStartingWith("Exception").empty());
}

TEST(NightharrowGardenVariantTest, MadeAndDroppedThreeTimesOnceWithoutItsSetUp)
{
    delete new Nightharrow();
    for (int run = 0; run < 2; ++run)
    {
        SCOPED_TRACE(run);
        auto* garden = new Nightharrow();
        auto harness = LoadGarden(garden);
        ASSERT_NE(nullptr, harness);
        harness->Frame(3);
        EXPECT_EQ(2u, garden->GetWaterParticles().GetSystems().size());
        EXPECT_EQ(2u, garden->GetFireflies().GetSwarms().size());
    }
}
