// What every garden shares, shown on Shirenza and Petalune: the waterfall's
// sound at its node, the music and ambience, the tangents decision, and the
// frame hooks with two windows; on every day garden, the pond's reflection
// drawn only where the pond reads it; and the pictures of what lies below
// the pond drawn only when they change.
#include "GardenScene.h"

#include "Garden/Glaciara/GlaciaraWallpaper.h"
#include "Garden/Petalune/PetaluneWallpaper.h"
#include "Garden/Shirenza/ShirenzaWallpaper.h"

#include <Common/Fish/CFishBoidArea.h>

#include <BASSSoundManager.h>
#include <Boid.h>
#include <ClearedTexels.h>
#include <OgreBASSSound.h>
#include <TestRerun.h>

#include <gtest/gtest.h>

#include <OgreEntity.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgreMesh.h>
#include <OgreRenderTexture.h>
#include <OgreViewport.h>
#include <OgreSceneNode.h>

#include <algorithm>
#include <functional>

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

// A garden whose pond draws its reflection whole, as if another surface showed it.
template <typename Scene>
class WholeReflectionGarden : public Scene
{
public:
    bool InitScene() override
    {
        const bool initialised = Scene::InitScene();
        this->m_water.SetReflectionShownByWaterOnly(false);
        return initialised;
    }
};

// A garden as its host makes it, or with its pond's reflection drawn whole.
template <typename Host, typename Scene>
std::unique_ptr<SceneHarness> LoadGardenOf(bool wholeReflection)
{
    Scene* garden = wholeReflection ? new WholeReflectionGarden<Scene>() : new Scene();
    Host::Configure(*garden);
    return LoadGarden(garden, Host::kValuesFile);
}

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

namespace
{
// The gardens whose ponds mirror a waterfall, each loaded with its reflection
// drawn whole (true) or only where the pond reads it (false).
struct MirroringGarden
{
    const char* garden;
    std::function<std::unique_ptr<SceneHarness>(bool)> load;
};
const MirroringGarden kMirroringGardens[] = {{"Shirenza", LoadGardenOf<ShirenzaWallpaper, Shirenza>},
                                             {"Petalune", LoadGardenOf<PetaluneWallpaper, Petalune>},
                                             {"Glaciara", LoadGardenOf<GlaciaraWallpaper, Glaciara>}};
}

// Nothing but the pond shows its reflection: the mirror is drawn only where
// the pond reads it, and the window shows the picture of a mirror drawn whole.
TEST(GardenBaseTest, ThePondDrawsItsReflectionOnlyWhereItReadsItForTheSamePicture)
{
    for (const MirroringGarden& garden : kMirroringGardens)
    {
        SCOPED_TRACE(garden.garden);
        std::vector<uint8_t> pictures[2];
        double clearedShares[2] = {};
        for (const bool whole : {false, true})
        {
            const std::unique_ptr<SceneHarness> harness = garden.load(whole);
            ASSERT_TRUE(harness);
            harness->Frame(3);
            const WatermillWater& water = dynamic_cast<Garden::GardenBase*>(harness->App())->GetWater();
            EXPECT_NE(whole, water.IsReflectionShownByWaterOnly());
            pictures[whole] = harness->Pixels();
            clearedShares[whole] = ClearedTexelShare(water.GetReflectionTexture());
        }
        EXPECT_GT(clearedShares[false], clearedShares[true] + 0.1);
        EXPECT_EQ(0u, CountDifferingPixels(pictures[false], pictures[true]));
    }
}

namespace
{
std::vector<uint8_t> TexelsOf(const Ogre::TexturePtr& texture)
{
    std::vector<uint8_t> rgba(static_cast<size_t>(texture->getWidth()) * texture->getHeight() * 4);
    texture->getBuffer()->blitToMemory(
        Ogre::PixelBox(texture->getWidth(), texture->getHeight(), 1, Ogre::PF_BYTE_RGBA, rgba.data()));
    return rgba;
}
}

// Shirenza's pond holds no fish: under a still camera what lies below the
// surface keeps its refraction and depth pictures (one painted over stays so),
// and a stone that moves is drawn again where it now lies, and back where it
// was, but only around where it lay and lies: the paint beside it stays.
TEST(GardenBaseTest, ThePondDrawsWhatLiesBelowItAgainOnlyWhenAndWhereItChanged)
{
    const std::unique_ptr<SceneHarness> harness = LoadGardenOf<ShirenzaWallpaper, Shirenza>(false);
    ASSERT_TRUE(harness);
    harness->Frame(3);
    const WatermillWater& water = dynamic_cast<Garden::GardenBase*>(harness->App())->GetWater();
    const auto bed = std::find_if(water.underwaterObjects.begin(), water.underwaterObjects.end(),
                                  [](Ogre::Entity* entity) { return entity->getMesh()->getName() == "PondBed01_mesh"; });
    ASSERT_NE(water.underwaterObjects.end(), bed);
    Ogre::SceneNode* node = (*bed)->getParentSceneNode();
    const Ogre::TexturePtr& refraction = water.GetRefractionTexture();
    const std::vector<uint8_t> drawn = TexelsOf(refraction);
    ASSERT_LT(0.0, 1.0 - ClearedTexelShare(refraction));

    node->translate(0.0f, 0.0f, -20.0f);
    harness->Frame();
    EXPECT_LT(0u, CountDifferingPixels(drawn, TexelsOf(refraction)));
    node->translate(0.0f, 0.0f, 20.0f);
    harness->Frame();
    EXPECT_EQ(0u, CountDifferingPixels(drawn, TexelsOf(refraction)));

    refraction->getBuffer()->getRenderTarget()->getViewport(0)->clear(Ogre::FBT_COLOUR, Ogre::ColourValue::White);
    const std::vector<uint8_t> painted = TexelsOf(refraction);
    harness->Frame();
    EXPECT_EQ(0u, CountDifferingPixels(painted, TexelsOf(refraction)));

    node->translate(0.0f, 0.0f, -20.0f);
    harness->Frame();
    node->translate(0.0f, 0.0f, 20.0f);
    harness->Frame();
    const std::vector<uint8_t> stoneDrawnAgain = TexelsOf(refraction);
    EXPECT_LT(0u, CountDifferingPixels(painted, stoneDrawnAgain));
    EXPECT_LT(0u, CountDifferingPixels(drawn, stoneDrawnAgain));
}

// Petalune's fish swim every frame: the refraction is drawn again only round
// the fish, as they were and are, and a picture painted over keeps most of
// the paint.
TEST(GardenBaseTest, ThePondDrawsItsRefractionAgainOnlyRoundTheFishThatSwim)
{
    const std::unique_ptr<SceneHarness> harness = LoadGardenOf<PetaluneWallpaper, Petalune>(false);
    ASSERT_TRUE(harness);
    harness->Frame(3);
    const WatermillWater& water = dynamic_cast<Garden::GardenBase*>(harness->App())->GetWater();
    for (const Ogre::TexturePtr& picture : {water.GetRefractionTexture(), water.GetDepthTexture()})
    {
        SCOPED_TRACE(picture->getName());
        picture->getBuffer()->getRenderTarget()->getViewport(0)->clear(Ogre::FBT_COLOUR, Ogre::ColourValue::White);
    }
    const std::vector<uint8_t> painted = TexelsOf(water.GetRefractionTexture());
    harness->Frame();
    const std::vector<uint8_t> swum = TexelsOf(water.GetRefractionTexture());
    const size_t texels = painted.size() / 4;
    EXPECT_LT(0u, CountDifferingPixels(painted, swum));
    EXPECT_LT(CountDifferingPixels(painted, swum), texels / 4);
}

// The gardens' waterfalls stream in their ponds' mirrors: under a still
// camera the reflection is drawn again round the falling water and its foam
// alone, and a picture painted over keeps the paint beside them.
TEST(GardenBaseTest, ThePondDrawsItsReflectionAgainOnlyRoundTheWaterfall)
{
    for (const MirroringGarden& garden : kMirroringGardens)
    {
        SCOPED_TRACE(garden.garden);
        const std::unique_ptr<SceneHarness> harness = garden.load(false);
        ASSERT_TRUE(harness);
        harness->Frame(3);
        const WatermillWater& water = dynamic_cast<Garden::GardenBase*>(harness->App())->GetWater();
        const Ogre::TexturePtr& reflection = water.GetReflectionTexture();
        reflection->getBuffer()->getRenderTarget()->getViewport(0)->clear(Ogre::FBT_COLOUR, Ogre::ColourValue::White);
        const std::vector<uint8_t> painted = TexelsOf(reflection);
        const uint64_t draws = water.GetReflectionDraws();
        harness->Frame();
        EXPECT_EQ(draws + 1, water.GetReflectionDraws());
        const size_t redrawn = CountDifferingPixels(painted, TexelsOf(reflection));
        EXPECT_LT(0u, redrawn);
        EXPECT_LT(redrawn, painted.size() / 4 / 2);
    }
}
