// What every garden shares, shown on Shirenza and Petalune: the waterfall's
// sound at its node, the music and ambience, the tangents decision, and the
// frame hooks with two windows.
#include "GardenScene.h"

#include "Garden/Petalune/PetaluneWallpaper.h"
#include "Garden/Shirenza/ShirenzaWallpaper.h"

#include <Common/Fish/CFishBoidArea.h>

#include <BASSSoundManager.h>
#include <Boid.h>
#include <OgreBASSSound.h>
#include <TestRerun.h>

#include <gtest/gtest.h>

namespace
{
// Counts the frame hooks the framework calls.
class CountingPetalune : public Petalune
{
public:
    void UpdateScene(const Ogre::FrameEvent& event) override
    {
        ++updates;
        Petalune::UpdateScene(event);
    }
    void PreUpdateScene(const Ogre::FrameEvent& event) override
    {
        ++preUpdates;
        Petalune::PreUpdateScene(event);
    }
    int updates = 0;
    int preUpdates = 0;
};

std::vector<Ogre::Vector3> FishPositions(const Petalune& garden)
{
    std::vector<Ogre::Vector3> positions;
    for (const std::shared_ptr<CFishBoidArea>& area : garden.GetFishAreas())
        for (const std::shared_ptr<Boid>& fish : area->GetBoids())
            positions.push_back(fish->m_Position);
    return positions;
}
}

TEST(GardenBaseTest, TheFallingWaterAndItsRocksGetTangentsByTheirName)
{
    Shirenza garden;
    const struct
    {
        const char* material;
        bool tangents;
    } cases[] = {{"Waterfall01", true}, {"Waterfall01_Rocks", true}, {"Waterfall0", false}, {"MyWaterfall01", false}};
    for (const auto& c : cases)
        EXPECT_EQ(c.tangents, garden.NeedsTangents(c.material)) << c.material;
}

// Recording needs a process whose audio library has not started yet: one garden a process.
void ExpectGardenSounds(bool withWaterfall)
{
    auto* garden = MadeAsHostDoes<ShirenzaWallpaper, Shirenza>();
    if (!withWaterfall)
        garden->m_waterfallSoundFile.clear();
    SceneHarnessOptions options;
    options.recordSound = true;
    const std::unique_ptr<SceneHarness> harness = LoadGarden(garden, ShirenzaWallpaper::kValuesFile, options);
    ASSERT_TRUE(harness);
    ASSERT_TRUE(garden->soundManager);
    EXPECT_TRUE(garden->music) << "music01.ogg";
    OgreBASS::CSound* ambient = garden->soundManager->GetSound("ambient");
    ASSERT_TRUE(ambient);
    EXPECT_EQ(withWaterfall, garden->soundManager->HasSound("waterfall"));
    ASSERT_EQ(withWaterfall ? 2u : 1u, garden->sounds.size());
    EXPECT_EQ(ambient, garden->sounds.front());
}

TEST(GardenBaseTest, TheWaterfallSoundsAtItsNodeBesideTheMusicAndTheAmbience)
{
    if (TestRerun::InANewProcess())
        return;
    ExpectGardenSounds(true);
}

TEST(GardenBaseTest, AHostWithoutAWaterfallSoundKeepsTheMusicAndTheAmbience)
{
    if (TestRerun::InANewProcess())
        return;
    ExpectGardenSounds(false);
}

TEST(GardenBaseTest, WithTwoWindowsTheSceneAndItsFishAdvanceOncePerFrame)
{
    constexpr int kFrames = 5;
    std::vector<Ogre::Vector3> oneWindow;
    {
        auto* garden = new CountingPetalune();
        PetaluneWallpaper::Configure(*garden);
        const std::unique_ptr<SceneHarness> harness = LoadGarden(garden, PetaluneWallpaper::kValuesFile);
        ASSERT_TRUE(harness);
        harness->Frame(kFrames);
        oneWindow = FishPositions(*garden);
    }
    auto* garden = new CountingPetalune();
    PetaluneWallpaper::Configure(*garden);
    SceneHarnessOptions options;
    options.windows = 2;
    const std::unique_ptr<SceneHarness> harness = LoadGarden(garden, PetaluneWallpaper::kValuesFile, options);
    ASSERT_TRUE(harness);
    harness->Frame(kFrames);
    EXPECT_EQ(kFrames, garden->updates);
    EXPECT_EQ(kFrames, garden->preUpdates);
    const std::vector<Ogre::Vector3> twoWindows = FishPositions(*garden);
    ASSERT_EQ(oneWindow.size(), twoWindows.size());
    ASSERT_FALSE(oneWindow.empty());
    for (size_t i = 0; i < oneWindow.size(); ++i)
        EXPECT_TRUE(oneWindow[i].positionEquals(twoWindows[i], 0.01f)) << i;
}
