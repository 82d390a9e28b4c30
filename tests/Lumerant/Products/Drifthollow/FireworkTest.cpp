// The firework on a small stage of its own (a rocket, start points and a
// target in a scene manager of the test's), driven by a hand-stepped engine
// clock: validation, set-up failures, launch timing, the cap on rockets and
// bursts, and explosion types out of order.
#include "Lumerant/TestSupport/SceneKits.h"
#include "Drifthollow/Drifthollow/Drifthollow.h"
#include "Drifthollow/Fireworks/CFireWork.h"
#include "Drifthollow/Fireworks/CFireWorkExplosion.h"
#include "Drifthollow/Fireworks/CFireWorkRocket.h"

#include <CGlobalTimer.h>
#include <HostTestTools.h>
#include <LogCapture.h>
#include <SceneHarness.h>
#include <TestPaths.h>
#include <TuningControl.h>

#include <OgreEntity.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubMesh.h>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace
{
// The village loaded for its resources and clock, and a bare stage beside it.
class FireworkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnterTestWorkingFolder();
        SceneHarnessOptions options;
        options.AddContentFolder(SceneKits::FolderOf("DrifthollowWallpaper"));
        m_Harness = std::make_unique<SceneHarness>(new Drifthollow(), options);
        ASSERT_TRUE(m_Harness->Load());
        m_Stage = Ogre::Root::getSingleton().createSceneManager();
        Ogre::SceneNode* root = m_Stage->getRootSceneNode();
        root->createChildSceneNode("Rocket", Ogre::Vector3(0, 0, 10))
            ->attachObject(m_Stage->createEntity("Rocket01", Ogre::SceneManager::PT_CUBE));
        root->createChildSceneNode("Start01", Ogre::Vector3(0, 0, 0));
        root->createChildSceneNode("Start02", Ogre::Vector3(100, 0, 0));
        root->createChildSceneNode("Target", Ogre::Vector3(0, 0, 1000));
        m_Type.textureName = "FireWorkParticle01.tga";
        m_Type.particlesPrefix = "FireWork.High.Particles.Type1";
        m_Type.soundGroupName = "SoundGroup1";
        m_Type.TimeLengthMin = m_Type.TimeLengthMax = 0.5f;
        m_Type.SpeedMin = m_Type.SpeedMax = 100.0f;
        m_Type.MinNumFragments = m_Type.MaxNumFragments = 4;
        m_Type.MinNumParticlesForFragment = m_Type.MaxNumParticlesForFragment = 20;
        m_Parameters.AreaSize = Ogre::Vector3(100.0f);
        m_Parameters.MaxRocketsAtOnce = 8;
        m_Parameters.FireworkDelayMin = 0.0f;
        m_Parameters.FireworkDelayMax = 0.001f;
        m_Parameters.RocketDelayMin = 0.099f;
        m_Parameters.RocketDelayMax = 0.0999f;
        m_Parameters.RocketSpeedStart = m_Parameters.RocketSpeedEnd = 500.0f;
        m_Parameters.NumRocketSmokeParticles = 30;
    }

    void TearDown() override
    {
        m_Firework.reset();
        if (m_Stage)
            Ogre::Root::getSingleton().destroySceneManager(m_Stage);
        m_Stage = nullptr;
        m_Harness.reset();
    }

    TuningControl* Tuning() { return &m_Harness->App()->tuning; }

    bool Init(const std::string& rocket = "Rocket01", const std::string& start = "Start",
              const std::string& target = "Target")
    {
        m_Firework = std::make_unique<CFireWork>();
        m_Firework->AddExplosionType(m_Type);
        return m_Firework->Init(m_Stage, Tuning(), rocket, start, target, "FireWorkRocketTrail.tga", "FireWork.High.Trail.Particles",
                                m_Parameters);
    }

    // One frame of dt seconds on the engine clock, then the firework's update.
    void Tick(float dt, bool enabled = true)
    {
        CGlobalTimer& timer = CGlobalTimer::getSingleton();
        timer.total += dt;
        timer.delta = dt;
        m_Firework->SetEnabled(enabled);
        m_Firework->Update(false);
    }

    int Burning() const { return m_Firework->GetActiveExplosionCount() + m_Firework->GetRocketsInTheAir(); }

    std::unique_ptr<SceneHarness> m_Harness;
    Ogre::SceneManager* m_Stage = nullptr;
    SFireWorkExplosionType m_Type;
    SFireWorkParameters m_Parameters;
    std::unique_ptr<CFireWork> m_Firework;
};
}

TEST_F(FireworkTest, ValidationClampsCountsAndRejectsEqualOrNegativeDelays)
{
    SFireWorkParameters counts = m_Parameters;
    counts.MaxRocketsAtOnce = 0;
    counts.MinRocketsToFire = 5;
    counts.MaxRocketsToFire = 2;
    counts.AreaSize = Ogre::Vector3(0.5f, 2.0f, -1.0f);
    counts.RocketSpeedEnd = -3.0f;
    EXPECT_TRUE(counts.Validate());
    EXPECT_EQ(counts.MaxRocketsAtOnce, 1);
    EXPECT_EQ(counts.MinRocketsToFire, 5);
    EXPECT_EQ(counts.MaxRocketsToFire, 5);
    EXPECT_EQ(counts.AreaSize, Ogre::Vector3(1.0f, 2.0f, 1.0f));
    EXPECT_EQ(counts.RocketSpeedEnd, 0.0f);

    const struct
    {
        float fireworkMin, fireworkMax, rocketMin, rocketMax;
        const char* message;
    } failures[] = {
        {1.0f, 1.0f, 0.1f, 0.2f, "Min firework delay must be less then max firework delay."},
        {-1.0f, 1.0f, 0.1f, 0.2f, "Min firework delay must be greater or equal to zero."},
        {0.0f, 1.0f, 0.2f, 0.2f, "Min firework rocket delay must be less then max firework rocket delay."},
        {0.0f, 1.0f, -0.2f, 0.2f, "Min firework rocket delay must be greater or equal to zero."},
    };
    for (const auto& failure : failures)
    {
        LogCapture log;
        m_Parameters.FireworkDelayMin = failure.fireworkMin;
        m_Parameters.FireworkDelayMax = failure.fireworkMax;
        m_Parameters.RocketDelayMin = failure.rocketMin;
        m_Parameters.RocketDelayMax = failure.rocketMax;
        EXPECT_FALSE(Init()) << failure.message;
        EXPECT_FALSE(m_Firework->IsInitialised());
        EXPECT_TRUE(log.Contains(std::string("Error at SFireWorkParameters. ") + failure.message));
    }
}

TEST_F(FireworkTest, MissingTargetStartsOrRocketFailTheSetUpWithTheirMessages)
{
    const struct
    {
        const char* rocket;
        const char* start;
        const char* target;
        const char* message;
    } cases[] = {
        {"Rocket01", "Start", "Nowhere",
         "Error while initializing firework. No object for firework target with name Nowhere"},
        {"Rocket01", "Nowhere", "Target",
         "Error while initializing firework. No objects for firework start positions with name prefix Nowhere"},
        {"NoRocket", "Start", "Target", "Error while initializing firework. No object for rocket with name NoRocket."},
    };
    for (const auto& c : cases)
    {
        LogCapture log;
        EXPECT_FALSE(Init(c.rocket, c.start, c.target));
        EXPECT_TRUE(log.Contains(c.message)) << c.message;
        // An inert firework does nothing.
        Tick(0.5f);
        EXPECT_EQ(m_Firework->GetRocketsLaunched(), 0);
    }
    // Without explosion types, and a second time: false without a word.
    CFireWork bare;
    EXPECT_FALSE(bare.Init(m_Stage, Tuning(), "Rocket01", "Start", "Target", "", "FireWork.High.Trail.Particles", m_Parameters));
    ASSERT_TRUE(Init());
    EXPECT_FALSE(m_Firework->Init(m_Stage, Tuning(), "Rocket01", "Start", "Target", "", "FireWork.High.Trail.Particles", m_Parameters));
}

TEST_F(FireworkTest, OneRocketAtLeastWithASlotPerTypeAndClonesBesideTheModel)
{
    m_Parameters.MaxRocketsAtOnce = 0;
    ASSERT_TRUE(Init());
    EXPECT_EQ(m_Firework->GetRockets().size(), 1u);
    EXPECT_EQ(m_Firework->GetExplosions().size(), 1u);
    EXPECT_EQ(m_Firework->GetStartNodes().size(), 2u);

    TearDown();
    SetUp();
    m_Parameters.MaxRocketsAtOnce = 3;
    ASSERT_TRUE(Init());
    ASSERT_EQ(m_Firework->GetRockets().size(), 3u);
    EXPECT_EQ(m_Firework->GetRockets()[2]->entity->getParentSceneNode()->getPosition(), Ogre::Vector3(400, 0, 10));
    for (const auto& rocket : m_Firework->GetRockets())
        EXPECT_FALSE(rocket->entity->isVisible());
}

TEST_F(FireworkTest, TwoFireworksOnOneStageCloneTheSameRocketUnderNamesOfTheirOwn)
{
    m_Parameters.MaxRocketsAtOnce = 3;
    ASSERT_TRUE(Init());
    CFireWork second;
    second.AddExplosionType(m_Type);
    ASSERT_TRUE(second.Init(m_Stage, Tuning(), "Rocket01", "Start", "Target", "FireWorkRocketTrail.tga",
                            "FireWork.High.Trail.Particles", m_Parameters));
    std::set<std::string> names;
    for (const CFireWork* firework : {m_Firework.get(), &second})
        for (const auto& rocket : firework->GetRockets())
            names.insert(rocket->entity->getName());
    EXPECT_EQ(names.size(), 5u) << "the model and two clones of each";
}

TEST_F(FireworkTest, ALongStepLaunchesSeveralRocketsWithinTheFreeSlots)
{
    const struct
    {
        int maxAtOnce;
        int launched;
    } cases[] = {{8, 5}, {3, 3}};
    for (const auto& c : cases)
    {
        // A fresh stage each.
        TearDown();
        SetUp();
        m_Parameters.MaxRocketsAtOnce = c.maxAtOnce;
        ASSERT_TRUE(Init());
        Tick(0.5f);
        EXPECT_EQ(m_Firework->GetRocketsLaunched(), 0) << "the show pause and the rocket delay first";
        Tick(0.5f);
        EXPECT_EQ(m_Firework->GetRocketsLaunched(), c.launched);
        EXPECT_EQ(m_Firework->GetRocketsInTheAir(), c.launched);
        m_Firework.reset();
    }
}

TEST_F(FireworkTest, TwentySecondsOfShowNeverExceedTheCapAndDisabledRocketsStillBurst)
{
    m_Parameters.MaxRocketsAtOnce = 3;
    m_Parameters.RocketDelayMin = 0.0f;
    m_Parameters.RocketDelayMax = 0.05f;
    ASSERT_TRUE(Init());
    int mostBursts = 0;
    for (int frame = 0; frame < 20 * 30; ++frame)
    {
        Tick(1.0f / 30.0f);
        EXPECT_LE(Burning(), 3) << "frame " << frame;
        mostBursts = std::max(mostBursts, m_Firework->GetActiveExplosionCount());
    }
    EXPECT_GT(m_Firework->GetRocketsLaunched(), 3);
    EXPECT_GT(mostBursts, 0);

    // Switched off with rockets in the air: no new launch, but those flying burst.
    while (m_Firework->GetRocketsInTheAir() == 0)
        Tick(1.0f / 30.0f);
    Tick(1.0f / 30.0f, false);
    EXPECT_EQ(m_Firework->GetRocketsLaunched(), -1);
    bool burst = false;
    for (int frame = 0; frame < 10 * 30 && !burst; ++frame)
    {
        const int before = m_Firework->GetActiveExplosionCount();
        Tick(1.0f / 30.0f, false);
        burst = m_Firework->GetActiveExplosionCount() > before;
    }
    EXPECT_TRUE(burst);
    for (int frame = 0; frame < 10 * 30; ++frame)
        Tick(1.0f / 30.0f, false);
    EXPECT_EQ(Burning(), 0);
}

TEST_F(FireworkTest, AReversedOrNegativeExplosionTypeBurstsWithoutHangAndIsLogged)
{
    LogCapture log;
    m_Type.MinNumFragments = 40;
    m_Type.MaxNumFragments = -3;
    m_Type.MinNumParticlesForFragment = 2000000000;
    m_Type.MaxNumParticlesForFragment = 5;
    m_Type.TimeLengthMin = 0.2f;
    m_Type.TimeLengthMax = 0.1f;
    m_Parameters.MaxRocketsAtOnce = 1;
    ASSERT_TRUE(Init());
    EXPECT_TRUE(log.Contains("Firework explosion type FireWork.High.Particles.Type1: reversed bounds or counts outside 0..10000"));
    const SFireWorkExplosionType& kept = m_Firework->GetExplosionTypes().front();
    EXPECT_EQ(kept.MinNumFragments, 0);
    EXPECT_EQ(kept.MaxNumFragments, 40);
    EXPECT_EQ(kept.MinNumParticlesForFragment, 5);
    EXPECT_EQ(kept.MaxNumParticlesForFragment, 10000);
    for (int frame = 0; frame < 10 * 30 && m_Firework->GetActiveExplosionCount() == 0; ++frame)
        Tick(1.0f / 30.0f);
    EXPECT_EQ(m_Firework->GetActiveExplosionCount(), 1);
}

// A burst of many fragments of many sparks asks for more in a frame than its
// renderer draws: what it makes stops there, frame after frame.
TEST_F(FireworkTest, ABurstMakesNoMoreSparksThanItsRendererDraws)
{
    m_Parameters.MaxRocketsAtOnce = 1;
    ASSERT_TRUE(Init());
    CFireWorkExplosion& slot = *m_Firework->GetExplosions().front();
    slot.emitter.fragments = 100;
    slot.emitter.particlesPerFragment = 10000;
    slot.emitter.timeLength = 1.0f;
    slot.emitter.InitFragments();
    CGlobalTimer::getSingleton().delta = 0.02f;
    slot.Update();
    EXPECT_EQ(slot.particles.size(), 10000u);
    EXPECT_EQ(slot.renderer.GetRenderList().size(), 10000u);
    ASSERT_NE(slot.renderer.GetEntity(), nullptr);
    const Ogre::SubMesh* mesh = slot.renderer.GetEntity()->getMesh()->getSubMesh(0);
    EXPECT_EQ(mesh->vertexData->vertexCount, 40000u);
    EXPECT_EQ(mesh->indexData->indexCount, 60000u);
    for (int frame = 1; frame < 10; ++frame)
    {
        SCOPED_TRACE(frame);
        CGlobalTimer::getSingleton().total += 0.02;
        slot.Update();
        EXPECT_LE(slot.particles.size(), CFireWorkParticleRenderer::kMaxParticles);
        EXPECT_EQ(slot.particles.size(), slot.renderer.GetRenderList().size()) << "every spark made is drawn";
    }
}
