// The snowy valley on its kit under the harness: what the water, the fall
// and the ice are given, the blending, the trains' timetable, the chimney
// and train smoke, and the snow that follows the weather.
#include "CairnfellScene.h"

#include "Cairnfell/Smoke/SharedSmokeState.h"
#include "Common/Effects/Ice.h"

#include <CRandomBlur.h>
#include <FlarePicture.h>
#include <WindowRecord.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreSubEntity.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreTechnique.h>
#include <OgreViewport.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace
{
// Short waits and quick runs (4 s at speed 10), so that a test sees several trains.
const std::vector<std::string> kQuickTrains = {"Train.InitialTimeoutMin 1", "Train.InitialTimeoutMax 2",
                                               "Train.TimeoutMin 1", "Train.TimeoutMax 2", "Train.AnimSpeed 10"};

std::vector<std::string> With(std::vector<std::string> values, const std::vector<std::string>& more)
{
    values.insert(values.end(), more.begin(), more.end());
    return values;
}

class CairnfellSceneTest : public ::testing::Test
{
protected:
    void Load(const std::string& kit = SceneKits::FolderOf("CairnfellWallpaper"), float step = 1.0f / 30.0f,
              uint32_t seed = 1)
    {
        m_Harness.reset();
        SceneHarnessOptions options = SnowyValleyOptions(kit);
        options.step = step;
        options.seed = seed;
        m_Valley = new Cairnfell();
        m_Harness = std::make_unique<SceneHarness>(m_Valley, options);
        ASSERT_TRUE(m_Harness->Load());
    }
    void LoadQuickTrains(const std::vector<std::string>& values, const std::vector<std::string>& withoutTrains = {})
    {
        Load(SnowyValleyKit({}, withoutTrains, values), 0.25f);
    }

    // The index of each train that started within frames frames, in order.
    std::vector<int> StartsWithin(int frames)
    {
        std::vector<int> starts;
        const auto& trains = m_Valley->GetTrains().GetTrains();
        std::vector<int> counts = trains.m_UseCounts;
        for (int frame = 0; frame < frames; ++frame)
        {
            m_Harness->Frame();
            for (size_t i = 0; i < counts.size(); ++i)
                if (trains.m_UseCounts[i] != counts[i])
                    starts.push_back(static_cast<int>(i));
            counts = trains.m_UseCounts;
        }
        return starts;
    }

    Ogre::SceneManager* Scene() const { return m_Valley->sceneManager; }
    Ogre::Entity* Entity(const std::string& name) const { return Scene()->getEntity(name); }

    Cairnfell* m_Valley = nullptr;
    std::unique_ptr<SceneHarness> m_Harness;
};

int Count(const std::vector<Ogre::Entity*>& list, const Ogre::Entity* entity)
{
    return static_cast<int>(std::count(list.begin(), list.end(), entity));
}

Ogre::SceneBlendOperation BlendOperation(const std::string& material)
{
    const Ogre::MaterialPtr found = Ogre::MaterialManager::getSingleton().getByName(material, Ogre::RGN_AUTODETECT);
    return found->getTechnique(0)->getPass(0)->getSceneBlendingOperation();
}
}

TEST_F(CairnfellSceneTest, RunsWithItsLakeFallIceFlareAndSmokingChimneys)
{
    Load();
    m_Harness->Frame(10);
    EXPECT_TRUE(m_Harness->Log().LinesStartingWith("Exception").empty());
    EXPECT_TRUE(m_Harness->Log().LinesStartingWith("Error").empty());

    EXPECT_EQ(52, Entity("Water_low_01")->getRenderQueueGroup());
    EXPECT_EQ(19, Entity("Sun_billboard_01")->getRenderQueueGroup());
    const Waterfall& fall = m_Valley->GetWaterfall();
    EXPECT_EQ(2, Count(fall.refractionObjects, Entity("Underwater_high_Rock01")));
    EXPECT_FALSE(Entity("Underwater_high_Rock01")->isVisible());
    ASSERT_NE(nullptr, m_Valley->GetIce());
    EXPECT_EQ(1u, m_Valley->GetIce()->GetMaterials().size());
    EXPECT_EQ(1u, m_Valley->GetWaterParticles().GetSystems().size());
    EXPECT_EQ(1, Count(m_Valley->GetWater().abovewaterObjects, Entity("WaterParticle01")));

    ASSERT_EQ(2u, m_Valley->GetChimneySmokes().size());
    for (const auto& smoke : m_Valley->GetChimneySmokes())
    {
        EXPECT_FALSE(smoke->particles.empty());
        ASSERT_NE(nullptr, smoke->renderer.GetEntity());
        EXPECT_EQ(80, smoke->renderer.GetEntity()->getRenderQueueGroup());
    }
}

// The water draws its reflection anew for a window of another size; the ice
// blurs that one, not the picture it was given at the start.
TEST_F(CairnfellSceneTest, TheIceBlursTheWatersReflectionOfAResizedWindow)
{
    Load();
    m_Harness->Frame();
    const Ogre::TexturePtr first = m_Valley->GetWater().GetReflectionTexture();
    Ogre::Viewport* viewport = m_Valley->windows.front()->viewport;
    for (const float part : {0.5f, 1.0f})
    {
        viewport->setDimensions(0.0f, 0.0f, part, part);
        m_Harness->Frame(2);
        ASSERT_NE(nullptr, m_Valley->GetIce());
        EXPECT_EQ(m_Valley->GetWater().GetReflectionTexture(), m_Valley->GetIce()->GetBlur()->GetSource()) << part;
    }
    EXPECT_NE(first, m_Valley->GetWater().GetReflectionTexture());
}

TEST_F(CairnfellSceneTest, TheSunsFlareFadesOutToItsEdges)
{
    Load();
    EXPECT_TRUE(FlarePictureFadesOut("Sun_halo01.dds"));
}

TEST_F(CairnfellSceneTest, ALaterValleyKeepsNothingOfTheSmokeStateOfAnEarlierOne)
{
    const Cairnfell3D::Smoke::SharedSmokeState& shared = Cairnfell3D::Smoke::SharedState();
    Load(SnowyValleyKit({}, {}, {"Smoke.Gravitation.z -40"}));
    m_Harness->Frame(7);
    ASSERT_EQ(Ogre::Vector3(0.0f, 0.0f, -40.0f), shared.gravitation);
    ASSERT_GT(shared.stepRemainder, 0.001f);

    // Without gravitation values and after ten seconds of warm-up in whole steps.
    Load(SnowyValleyKit({}, {}, {"Smoke.Gravitation.x", "Smoke.Gravitation.y", "Smoke.Gravitation.z"}));
    EXPECT_EQ(Ogre::Vector3::ZERO, shared.gravitation);
    EXPECT_LT(shared.stepRemainder, 0.0001f);
    m_Harness.reset();
    EXPECT_EQ(nullptr, shared.camera);
}

TEST_F(CairnfellSceneTest, OnlyAlphaBlendedMaterialsOffTheListTakeTheBrighterOfSceneAndSource)
{
    Load();
    const struct
    {
        const char* material;
        Ogre::SceneBlendOperation operation;
    } cases[] = {
        {"Cairnfell/WindowGlass", Ogre::SBO_MAX},
        // Adding their light, as the foam and the sun do.
        {"Cairnfell/Foam", Ogre::SBO_ADD}, {"Cairnfell/Sun", Ogre::SBO_ADD},
        // Excluded by name, exactly.
        {"Smoke", Ogre::SBO_ADD},                  {"Water_high_01", Ogre::SBO_ADD},
        {"WaterfallAlpha", Ogre::SBO_ADD},          {"KVSnowfallParticle", Ogre::SBO_ADD},
        // Not blended by alpha.
        {"Cairnfell/Rock", Ogre::SBO_ADD},
    };
    for (const auto& expected : cases)
        EXPECT_EQ(expected.operation, BlendOperation(expected.material)) << expected.material;
}

// What the fall's foam and the sun draw with keeps the usual sum of scene
// and source: taking the brighter of the two, the foam's see-through parts
// would show as white slabs and the sun would not outshine the sky.
TEST_F(CairnfellSceneTest, TheFoamBlendsByItsAlphaAndTheSunAddsItsLight)
{
    Load();
    const struct
    {
        const char* entity;
        Ogre::SceneBlendFactor destination;
    } cases[] = {
        {"Water_high_foam_01", Ogre::SBF_ONE_MINUS_SOURCE_ALPHA},
        {"Water_low_foam_01", Ogre::SBF_ONE_MINUS_SOURCE_ALPHA},
        {"Sun_billboard_01", Ogre::SBF_ONE},
    };
    for (const auto& expected : cases)
    {
        const Ogre::Pass* pass = Entity(expected.entity)->getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(0);
        EXPECT_EQ(Ogre::SBO_ADD, pass->getSceneBlendingOperation()) << expected.entity;
        EXPECT_EQ(Ogre::SBF_SOURCE_ALPHA, pass->getSourceBlendFactor()) << expected.entity;
        EXPECT_EQ(expected.destination, pass->getDestBlendFactor()) << expected.entity;
    }
}

// The lists of what the water and the fall show are part of the scene: a
// missing one stops the set-up with the engine's error naming it, and the
// host shows no half-built valley.
TEST_F(CairnfellSceneTest, AMissingObjectListStopsTheSetUp)
{
    for (const char* list : {"UnderwaterObjects_high.txt", "UnderwaterObjects_low.txt", "AbovewaterObjects_low.txt"})
    {
        SCOPED_TRACE(list);
        m_Harness.reset();
        SceneHarnessOptions options =
            SnowyValleyOptions(CopyKitWithout(SceneKits::FolderOf("CairnfellWallpaper"), "Cairnfell.SSS", {}, {list}));
        m_Harness = std::make_unique<SceneHarness>(new Cairnfell(), options);
        EXPECT_FALSE(m_Harness->Load());
        EXPECT_TRUE(m_Harness->Log().Contains(list));
    }
}

TEST_F(CairnfellSceneTest, ObjectsListedAndMatchedByTheLakesPatternGoInTwiceAndHidden)
{
    Load();
    const WatermillWater& water = m_Valley->GetWater();
    EXPECT_EQ(2, Count(water.underwaterObjects, Entity("Underwater_low_Rock02")));
    EXPECT_FALSE(Entity("Underwater_low_Rock02")->isVisible());
    EXPECT_EQ(1, Count(water.underwaterObjects, Entity("Underwater_all_Rock01")));
    // Listed only: mirrored and still seen.
    EXPECT_EQ(1, Count(water.abovewaterObjects, Entity("Fir_crown01")));
    EXPECT_TRUE(Entity("Fir_crown01")->isVisible());
    EXPECT_EQ(2, Count(water.abovewaterObjects, Entity("Abovewater_low_Tree01")));
    EXPECT_FALSE(Entity("Abovewater_low_Tree01")->isVisible());
    EXPECT_EQ(1, Count(water.skyObjects, Entity("Abovewater_all_Skybox_01")));
    EXPECT_FALSE(Entity("Abovewater_all_Skybox_01")->isVisible());
}

TEST_F(CairnfellSceneTest, WithoutItsLakeTheValleySaysSoAndRunsOn)
{
    Load(SnowyValleyKit({"Water_low_01"}, {}, {}));
    m_Harness->Frame(3);
    EXPECT_TRUE(m_Harness->Log().Contains("Error: object Water_low_01 not found."));
    EXPECT_TRUE(m_Harness->Log().LinesStartingWith("Exception").empty());
}

TEST_F(CairnfellSceneTest, TheFirstTrainLeavesThirtyToSixtySecondsAfterSetUp)
{
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u})
    {
        Load(SceneKits::FolderOf("CairnfellWallpaper"), 1.0f / 30.0f, seed);
        const float wait = -m_Valley->GetTrains().GetTimer();
        EXPECT_GE(wait, 30.0f) << seed;
        EXPECT_LT(wait, 60.0f) << seed;
        EXPECT_EQ(nullptr, m_Valley->GetTrains().GetCurrentTrain());
    }
}

TEST_F(CairnfellSceneTest, TwoTrainsTakeTurnsAndEachWaitCoversTheRun)
{
    LoadQuickTrains(kQuickTrains);
    ASSERT_EQ(2u, m_Valley->GetTrains().GetTrains().m_Items.size());
    std::vector<int> starts;
    for (int frame = 0; frame < 40 && starts.empty(); ++frame)
        starts = StartsWithin(1);
    ASSERT_EQ(1u, starts.size());
    // The run of 40 s at speed 10 and 1 to 2 s of pause.
    const float wait = -m_Valley->GetTrains().GetTimer();
    EXPECT_GE(wait, 4.0f + 1.0f - 0.25f);
    EXPECT_LT(wait, 4.0f + 2.0f);

    for (int start : StartsWithin(100))
        starts.push_back(start);
    ASSERT_GE(starts.size(), 4u);
    for (size_t i = 1; i < starts.size(); ++i)
        EXPECT_NE(starts[i - 1], starts[i]) << "start " << i;
}

TEST_F(CairnfellSceneTest, OneTrainRunsAgainAfterEachWait)
{
    LoadQuickTrains(kQuickTrains, {"Train_2"});
    ASSERT_EQ(1u, m_Valley->GetTrains().GetTrains().m_Items.size());
    EXPECT_GE(StartsWithin(100).size(), 4u);
}

TEST_F(CairnfellSceneTest, TrainsThatDoNotMoveStillComeAfterThePause)
{
    LoadQuickTrains(With(kQuickTrains, {"Train.AnimSpeed 0"}));
    EXPECT_GE(StartsWithin(30).size(), 3u);
    EXPECT_EQ(1u, m_Harness->Log().LinesStartingWith("Trains: Train.AnimSpeed").size());
}

TEST_F(CairnfellSceneTest, WithoutTrainNodesNoTrainEverRuns)
{
    LoadQuickTrains(kQuickTrains, {"Train_", "Dummy_train"});
    EXPECT_TRUE(m_Valley->GetTrains().GetTrains().m_Items.empty());
    m_Harness->Frame(30);
    EXPECT_EQ(nullptr, m_Valley->GetTrains().GetCurrentTrain());
}

TEST_F(CairnfellSceneTest, ChimneysStandStillUnlessEnabledWhileTheTrainsSmokeRuns)
{
    LoadQuickTrains(With(kQuickTrains, {"Smoke.Enable 0"}));
    std::vector<Ogre::Vector3> before;
    for (const auto& smoke : m_Valley->GetChimneySmokes())
        for (const auto& puff : smoke->particles)
            before.push_back(puff.place);
    ASSERT_FALSE(before.empty());
    for (int frame = 0; frame < 40 && !m_Valley->GetTrains().GetCurrentTrain(); ++frame)
        m_Harness->Frame();
    ASSERT_NE(nullptr, m_Valley->GetTrains().GetCurrentTrain());
    m_Harness->Frame(4);

    std::vector<Ogre::Vector3> after;
    for (const auto& smoke : m_Valley->GetChimneySmokes())
        for (const auto& puff : smoke->particles)
            after.push_back(puff.place);
    EXPECT_EQ(before, after);
    const Cairnfell3D::TrainRecord* train = m_Valley->GetTrains().GetCurrentTrain();
    size_t puffs = 0;
    for (const auto& smoke : train->smokes)
        puffs += smoke->particles.size();
    EXPECT_GT(puffs, 0u);
}

TEST_F(CairnfellSceneTest, SnowFallsAtTheRateTheWeatherBlends)
{
    Load(SnowyValleyKit({}, {}, {"States.TransitionTime 2", "States.States.Snow.Time 1", "States.States.NoSnow.Time 1"}),
         0.25f);
    std::set<int> rates;
    bool blended = false;
    for (int frame = 0; frame < 60; ++frame)
    {
        m_Harness->Frame();
        const float amount = m_Valley->GetWeather().GetSnowAmount();
        const int rate = m_Valley->particleSystem.options.particlesPerSecond;
        EXPECT_EQ(static_cast<int>(500.0f * amount), rate) << frame;
        blended = blended || (amount > 0.1f && amount < 0.9f);
        rates.insert(rate);
    }
    EXPECT_TRUE(blended);
    EXPECT_TRUE(rates.count(0));
    EXPECT_TRUE(rates.count(500));
}

TEST_F(CairnfellSceneTest, WithoutATransitionTheSnowJumpsBetweenNoneAndAll)
{
    Load(SnowyValleyKit({}, {}, {"States.TransitionTime 0", "States.States.Snow.Time 1", "States.States.NoSnow.Time 1"}),
         0.25f);
    std::set<int> rates;
    for (int frame = 0; frame < 40; ++frame)
    {
        m_Harness->Frame();
        rates.insert(m_Valley->particleSystem.options.particlesPerSecond);
    }
    EXPECT_EQ((std::set<int>{0, 500}), rates);
}

namespace
{
// Pictures of the valley as a camera of its own sees it, past the fade-in
// from black that a new camera starts.
class CairnfellPictureTest : public CairnfellSceneTest
{
protected:
    void View(const std::string& camera)
    {
        m_Valley->SetCurrentCamera(Scene()->getCamera(camera));
        m_Valley->fadeIn(true);
        m_Harness->Frame(60);
    }
    // The pixels inside the picture of an entity's bounding box, as red, green, blue.
    std::vector<Ogre::Vector3> PixelsOf(const std::string& entity)
    {
        const Ogre::Camera* camera = m_Valley->GetCurrentCamera();
        const Ogre::Matrix4 toScreen = camera->getProjectionMatrix() * camera->getViewMatrix();
        Ogre::Vector2 low(1e9f, 1e9f);
        Ogre::Vector2 high(-1e9f, -1e9f);
        for (const Ogre::Vector3& corner : Entity(entity)->getWorldBoundingBox(true).getAllCorners())
        {
            const Ogre::Vector3 ndc = toScreen * corner;
            const Ogre::Vector2 at((ndc.x + 1) / 2 * m_Harness->Width(), (1 - ndc.y) / 2 * m_Harness->Height());
            low.makeFloor(at);
            high.makeCeil(at);
        }
        std::vector<Ogre::Vector3> pixels;
        const int width = static_cast<int>(m_Harness->Width());
        const int height = static_cast<int>(m_Harness->Height());
        for (int y = std::max(0, static_cast<int>(low.y) + 1); y < std::min(height, static_cast<int>(high.y)); ++y)
            for (int x = std::max(0, static_cast<int>(low.x) + 1); x < std::min(width, static_cast<int>(high.x)); ++x)
            {
                const uint32_t colour = m_Harness->PixelAt(static_cast<unsigned>(x), static_cast<unsigned>(y));
                pixels.emplace_back(static_cast<float>(colour >> 16 & 0xFF), static_cast<float>(colour >> 8 & 0xFF),
                                    static_cast<float>(colour & 0xFF));
            }
        return pixels;
    }
};

Ogre::Vector3 Mean(const std::vector<Ogre::Vector3>& pixels)
{
    Ogre::Vector3 sum = Ogre::Vector3::ZERO;
    for (const Ogre::Vector3& pixel : pixels)
        sum += pixel;
    return pixels.empty() ? sum : sum / static_cast<float>(pixels.size());
}
}

// Water falling before dark rock is dark itself: the rock shows through it,
// tinted by the water's own deep colour, not a pale sheet of sky.
TEST_F(CairnfellPictureTest, TheFallShowsTheRockBehindItsWater)
{
    Load();
    View("Camera02_s_15");
    const std::vector<Ogre::Vector3> fall = PixelsOf("Water_high_01");
    ASSERT_GT(fall.size(), 300u);
    const Ogre::Vector3 mean = Mean(fall);
    EXPECT_LT((mean.x + mean.y + mean.z) / 3.0f, 150.0f) << mean;
}

// Snow in all weathers, seen without the valley against the black
// background: the flakes are white with a touch of blue, not lavender.
TEST_F(CairnfellPictureTest, TheFlakesAreWhite)
{
    Load(SnowyValleyKit({}, {}, {"Snowfall.NumParticlesPerSecondNoSnow 500"}));
    View("Camera02_s_15");
    for (const auto& entry : Scene()->getMovableObjects("Entity"))
    {
        auto* entity = static_cast<Ogre::Entity*>(entry.second);
        entity->setVisible(entity->getSubEntity(0)->getMaterial()->getName() == "SnowfallParticle");
    }
    m_Harness->Frame(3);
    Ogre::Vector3 flakes = Ogre::Vector3::ZERO;
    int count = 0;
    const std::vector<uint8_t>& pixels = m_Harness->Pixels();
    for (size_t i = 0; i < pixels.size(); i += 4)
        if (pixels[i] + pixels[i + 1] + pixels[i + 2] > 150)
        {
            flakes += Ogre::Vector3(pixels[i], pixels[i + 1], pixels[i + 2]);
            ++count;
        }
    ASSERT_GT(count, 100);
    EXPECT_GT(flakes.x / flakes.z, 0.87f) << flakes / static_cast<float>(count);
    EXPECT_EQ(flakes.x, flakes.y);
}

namespace
{
// Counts the frame hooks the framework calls.
class CountingValley : public Cairnfell
{
public:
    void UpdateScene(const Ogre::FrameEvent& event) override
    {
        ++updates;
        Cairnfell::UpdateScene(event);
    }
    void PreUpdateScene(const Ogre::FrameEvent& event) override
    {
        ++preUpdates;
        Cairnfell::PreUpdateScene(event);
    }

    int updates = 0;
    int preUpdates = 0;
};
}

// The second display brings the fall, the lake and the ice up to date for
// its own view and shows the valley as the first does.
TEST(CairnfellSecondDisplayTest, ShowsTheValleyToo)
{
    SceneHarnessOptions options = SnowyValleyOptions();
    options.windows = 2;
    auto* valley = new CountingValley();
    SceneHarness harness(valley, options);
    ASSERT_TRUE(harness.Load());
    valley->fadeIn(true);
    harness.Frame(30);
    EXPECT_EQ(30, valley->updates);
    EXPECT_EQ(30, valley->preUpdates);
    EXPECT_TRUE(harness.Log().LinesStartingWith("Exception").empty());
    for (size_t window = 0; window < 2; ++window)
    {
        std::set<uint32_t> colours;
        for (unsigned y = 0; y < harness.Height(); y += 4)
            for (unsigned x = 0; x < harness.Width(); x += 4)
                colours.insert(harness.PixelAt(x, y, window));
        EXPECT_GT(colours.size(), 50u) << "display " << window;
    }
}
