// The snowy valley on its kit under the harness: what the water, the fall
// and the ice are given, the blending, the trains' timetable, the chimney
// and train smoke, and the snow that follows the weather.
#include "CairnfellScene.h"

#include "Cairnfell/Smoke/SharedSmokeState.h"

#include <FlarePicture.h>

#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreTechnique.h>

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
        {"Cairnfell/WindowGlass", Ogre::SBO_MAX}, {"Cairnfell/Foam", Ogre::SBO_MAX},
        // Excluded by name, exactly.
        {"Smoke", Ogre::SBO_ADD},                  {"Water_high_01", Ogre::SBO_ADD},
        {"WaterfallAlpha", Ogre::SBO_ADD},          {"KVSnowfallParticle", Ogre::SBO_ADD},
        // Not blended by alpha.
        {"Cairnfell/Rock", Ogre::SBO_ADD},
    };
    for (const auto& expected : cases)
        EXPECT_EQ(expected.operation, BlendOperation(expected.material)) << expected.material;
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
