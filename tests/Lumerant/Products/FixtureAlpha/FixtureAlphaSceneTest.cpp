// The fixture family on its kit: what it shows and what its dump tells, the
// kit's files where hosts and tests find them, the kit's sound.
#include "FixtureAlphaScene.h"

#include <SoundFiles.h>
#include <TestPaths.h>
#include <sound/WaveCapture.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>

TEST(FixtureAlphaSceneTest, TheLampShinesInTheMiddleOfTheView)
{
    const std::unique_ptr<SceneHarness> harness = LoadFixtureAlpha();
    ASSERT_TRUE(harness);
    // Past the fade from black.
    harness->Frame(60);
    const uint32_t middle = harness->PixelAt(harness->Width() / 2, harness->Height() / 2);
    EXPECT_GT((middle >> 16) & 0xFF, 160u) << std::hex << middle;
    EXPECT_GT(((middle >> 16) & 0xFF), (middle & 0xFF) + 64) << "amber: " << std::hex << middle;
    const uint32_t sky = harness->PixelAt(harness->Width() / 2, 5);
    EXPECT_GT(sky & 0xFF, (sky >> 16) & 0xFF) << "dusk above: " << std::hex << sky;
    EXPECT_FALSE(harness->Log().Contains("Exception"));
}

TEST(FixtureAlphaSceneTest, TheDumpShowsWhatTheKitAndTheSceneSet)
{
    const std::unique_ptr<SceneHarness> harness = LoadFixtureAlpha();
    ASSERT_TRUE(harness);
    harness->Frame();
    const nlohmann::json dump = harness->Dump();
    SCOPED_TRACE(dump.dump(1));

    const nlohmann::json& beacon = dump["entities"]["Beacon"];
    EXPECT_EQ(101, beacon["renderQueuePriority"]);
    EXPECT_EQ(FixtureAlpha::kLampLightMask, beacon["lightMask"]);
    EXPECT_EQ(FixtureAlpha::kLampLightMask, dump["lights"]["LampLight"]["lightMask"]);
    EXPECT_EQ(0x4, dump["entities"]["Halo"]["visibilityFlags"]);
    EXPECT_EQ(100, dump["entities"]["Tower"]["renderQueuePriority"]) << "the engine's default priority";

    const nlohmann::json& passes = dump["materials"]["FixtureAlpha/Lamp"][0]["passes"];
    ASSERT_EQ(2u, passes.size());
    EXPECT_FALSE(passes[0]["colourWrite"]);
    EXPECT_TRUE(passes[1]["colourWrite"]);
    EXPECT_EQ(static_cast<int>(Ogre::CMPF_LESS_EQUAL), passes[1]["depthFunction"]);
    EXPECT_EQ(nlohmann::json::array({3}), passes[1]["fragmentProgram"]["constants"]["bands"]);
    const nlohmann::json& flame = passes[1]["textureUnits"][0];
    EXPECT_EQ(nlohmann::json::array({0.0, -0.5}), flame["scroll"]);
    EXPECT_EQ(4, flame["frames"]);
    EXPECT_EQ(2.0, flame["duration"]);
    const nlohmann::json& halo = dump["materials"]["FixtureAlpha/Halo"][0]["passes"][0];
    EXPECT_EQ(nlohmann::json::array({static_cast<int>(Ogre::SBF_ONE), static_cast<int>(Ogre::SBF_ONE)}), halo["blend"]);
    EXPECT_FALSE(halo["depthWrite"]);
}

// Hosts and tests find the staged effects and the family's kit in the
// working folder's "Resources".
TEST(FixtureAlphaSceneTest, AWorkingFolderLinksTheStagedEffectsAndTheKit)
{
    EnterTestWorkingFolder();
    for (const char* file : {"Resources/Effects/StarrySky/StarrySky.material", "Resources/FixtureAlpha/FixtureAlpha.SSS",
                             "Resources/FixtureAlpha/Materials/FixtureAlpha.material"})
        EXPECT_TRUE(std::filesystem::is_regular_file(file)) << file;
    EXPECT_EQ(std::filesystem::canonical(FixtureAlphaKitFolder()), std::filesystem::canonical("Resources/FixtureAlpha"));
}

TEST(FixtureAlphaSceneTest, TheKitsHornIsA440HzTone)
{
    int rate = 0;
    const std::vector<float> samples = SoundFiles::ReadMono(FixtureAlphaKitFolder() + "/Sounds/Horn.ogg", &rate);
    ASSERT_EQ(WaveCapture::kRate, rate);
    const std::vector<Signal::Segment> loud = Signal::LoudSegments(samples);
    ASSERT_EQ(1u, loud.size());
    EXPECT_NEAR(1.5, loud[0].Seconds(), 0.05);
    EXPECT_NEAR(440.0, Signal::ZeroCrossingFrequency(samples, loud[0].begin + 441, loud[0].end - 441), 2.0);
}
