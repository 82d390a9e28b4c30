// The fireside's parts in its loaded scene: billboard particles and sparks,
// flame sprites and their sets, the spark rhythm and the heat haze's grid.
#include "BrazielScene.h"

#include "Braziel/AirRefraction/AirRefractionMesh.h"
#include "Braziel/Flames/CFlame.h"
#include "Braziel/Flames/CFlameSet.h"
#include "Braziel/Particles/ParticleSystem.h"
#include "Braziel/Particles/Smoke.h"
#include "Braziel/Particles/SparkPulse.h"

#include <GlowVisibilityMask.h>

#include <OgreEntity.h>
#include <OgreManualObject.h>
#include <OgreMesh.h>
#include <OgreMeshManager.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <gtest/gtest.h>

#include <vector>

using namespace Braziel3D;

namespace
{
class BrazielPartsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Without the scene's haze its grid's names are free for the tests.
        auto* scene = new Braziel();
        scene->SetRefraction(false);
        m_Harness = LoadBraziel(scene);
        ASSERT_TRUE(m_Harness);
        m_Scene = m_Harness->App()->sceneManager;
    }

    ParticleSystem MakeFire(float perSecond = 10.0f)
    {
        return ParticleSystem(m_Scene, "Fireparticle.png", 10, perSecond, Ogre::Vector3::ZERO, Ogre::Vector3::UNIT_Z,
                              Ogre::Vector3::ZERO, 1.0f, 0.1f, 0.2f, false);
    }

    // A height profile of points laid out row by row with these y values.
    Ogre::Entity* Profile(const std::string& name, const std::vector<float>& heights)
    {
        Ogre::ManualObject* points = m_Scene->createManualObject(name + "Points");
        points->begin("BaseWhiteNoLighting", Ogre::RenderOperation::OT_POINT_LIST);
        for (size_t i = 0; i < heights.size(); ++i)
            points->position(static_cast<float>(i), heights[i], 0.0f);
        points->end();
        points->convertToMesh(name);
        m_Scene->destroyManualObject(points);
        return m_Scene->createEntity(name, name);
    }

    std::unique_ptr<AirRefractionMesh> Grid(unsigned columns, unsigned rows, Ogre::Entity* source)
    {
        return std::make_unique<AirRefractionMesh>(m_Scene, columns, rows, m_Scene->getSceneNode("Dummy01"),
                                                   m_Scene->getSceneNode("Dummy02"), source);
    }

    std::unique_ptr<SceneHarness> m_Harness;
    Ogre::SceneManager* m_Scene = nullptr;
};
}

TEST_F(BrazielPartsTest, ParticlesGrowTheirRoomButNeverShrinkIt)
{
    ParticleSystem fire = MakeFire();
    fire.SetMaxParticles(8);
    ASSERT_TRUE(fire.m_VertexBuffer);
    EXPECT_EQ(ParticleSystem::kVertexSize, fire.m_VertexBuffer->getVertexSize());
    EXPECT_EQ(20u, ParticleSystem::kVertexSize);
    const Ogre::HardwareVertexBufferSharedPtr buffer = fire.m_VertexBuffer;
    fire.SetMaxParticles(4);
    EXPECT_EQ(8u, fire.m_uMaxParticles);
    EXPECT_EQ(buffer, fire.m_VertexBuffer) << "a smaller capacity keeps the mesh";
    EXPECT_EQ(32u, fire.VertexArrayCount());
    fire.SetMaxParticles(12);
    EXPECT_EQ(12u, fire.m_uMaxParticles);
    EXPECT_EQ(48u, fire.VertexArrayCount());
    EXPECT_EQ(48u, fire.m_VertexBuffer->getNumVertices());

    Smoke spark(m_Scene, "ignored.png", 4, 10.0f, Ogre::Vector3::ZERO, Ogre::Vector3::UNIT_Z, Ogre::Vector3::ZERO, 1.0f,
                0.1f, 0.2f, true);
    spark.SetMaxParticles(6);
    ASSERT_TRUE(spark.m_VertexBuffer);
    EXPECT_EQ(24u, spark.m_VertexBuffer->getVertexSize());
    EXPECT_EQ(24u, spark.VertexArrayCount());
}

// Emission time goes on while emission is off: switched on, the system sends
// the whole accumulated burst at once; a set burst goes out whatever.
TEST_F(BrazielPartsTest, EmissionTimeAccumulatesWhileEmissionIsOff)
{
    ParticleSystem fire = MakeFire(10.0f);
    fire.SetMaxParticles(100);
    fire.m_bEmit = false;
    for (int step = 0; step < 5; ++step)
        fire.Step(0.1f);
    EXPECT_TRUE(fire.m_Particles.empty());
    EXPECT_NEAR(0.5f, fire.m_fEmitTime, 1e-5f);
    fire.m_bEmit = true;
    fire.Step(0.1f);
    EXPECT_EQ(6u, fire.m_Particles.size()) << "0.6 s at 10 a second";
    EXPECT_EQ(0.0f, fire.m_fEmitTime);

    ParticleSystem crack = MakeFire(0.0f);
    crack.SetMaxParticles(20);
    crack.m_bEmit = false;
    crack.m_nBurst = 7;
    crack.Step(0.1f);
    EXPECT_EQ(7u, crack.m_Particles.size());
    crack.m_nBurst = 50;
    crack.Step(0.1f);
    EXPECT_EQ(20u, crack.m_Particles.size()) << "a burst fills the room left, no more";
    crack.Restart();
    EXPECT_TRUE(crack.m_Particles.empty());
}

TEST_F(BrazielPartsTest, FlameSetsOfferEverySpeedOfTheirRange)
{
    const struct
    {
        int min;
        int max;
        std::vector<int> first;
        size_t count;
    } cases[] = {{20, 30, {20, 21}, 11}, {12, 12, {12}, 1}, {15, 10, {15}, 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.min);
        CFlameSet set;
        set.SetMapAnimationFPS(c.min, c.max);
        ASSERT_EQ(c.count, set.GetAnimationSpeeds().size());
        for (size_t i = 0; i < c.first.size(); ++i)
            EXPECT_EQ(c.first[i], set.GetAnimationSpeeds()[i]);
        EXPECT_EQ(c.max > c.min ? c.max : c.min, set.GetAnimationSpeeds().back());
    }
}

// Room for flames but no flame material to clone: no instance to give, so
// nothing starts (the same set with its materials does light up).
TEST_F(BrazielPartsTest, AFlameSetWithoutMaterialInstancesLightsNothing)
{
    const struct
    {
        const char* materials;
        bool lights;
    } cases[] = {{"Nosuchflame \\d\\d", false}, {"Flamesmall \\d\\d", true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.materials);
        CFlameSet set;
        set.Init(m_Scene, "Flamesmall\\d\\d", c.materials, Ogre::ColourValue::White);
        ASSERT_FALSE(set.GetFlames().empty());
        set.m_fLifeTimeMin = set.m_fLifeTimeMax = 1.0f;
        set.SetMapAnimationFPS(10, 12);
        set.SetNumSimultaneousFlames(1, 2);
        EXPECT_EQ(c.lights, !set.GetMaterialInstances().empty());
        for (int frame = 0; frame < 5; ++frame)
            set.Update(0.1f);
        EXPECT_EQ(c.lights ? 2 : 0, set.GetActiveCount());
        size_t active = 0;
        for (const auto& flame : set.GetFlames())
            active += flame->IsActive() ? 1 : 0;
        EXPECT_EQ(c.lights ? 2u : 0u, active);
    }
}

// The phases follow each other by strict comparison: a phase of length 0 is
// skipped, and the flame ends in the update that passes its last phase.
TEST_F(BrazielPartsTest, AFlamesEmptyPhasesAreSkipped)
{
    Ogre::Entity* sprite = m_Scene->createEntity("ProbeFlame", m_Scene->getEntity("Flamesmall01")->getMesh());
    m_Scene->getRootSceneNode()->createChildSceneNode("ProbeFlameNode")->attachObject(sprite);
    CFlame flame(m_Scene, sprite);
    EXPECT_EQ(nullptr, flame.GetNode()->getParent()) << "nothing shows before it starts";

    flame.Start(0.0f, 0.0f, 0.5f, 10, "Flamesmall 01", 0.0f, 0.0f, 1.0f);
    EXPECT_EQ(m_Scene->getRootSceneNode(), flame.GetNode()->getParent());
    EXPECT_TRUE(flame.Update(0.0f)) << "at 0 the empty show is over: held";
    EXPECT_EQ(1.0f, flame.GetAlpha());
    EXPECT_EQ(1.0f, flame.GetScaleFactor());
    EXPECT_TRUE(flame.Update(0.4f));
    EXPECT_FALSE(flame.Update(0.2f)) << "the empty hide is skipped too";
    EXPECT_FALSE(flame.IsActive());
    EXPECT_EQ(nullptr, flame.GetNode()->getParent());

    flame.Start(0.5f, 0.5f, 0.0f, 10, "Flamesmall 01", 0.0f, 0.0f, 1.0f);
    flame.Update(0.25f);
    EXPECT_NEAR(0.5f, flame.GetScaleFactor(), 1e-6f);
    flame.Update(0.25f);
    EXPECT_NEAR(1.0f, flame.GetAlpha(), 1e-6f) << "no hold: straight into the hide";
    flame.Update(0.25f);
    EXPECT_NEAR(0.5f, flame.GetScaleFactor(), 1e-6f);
}

TEST(SparkPulseTest, TheFirstBurstComesOnTheFirstStepAndTheNextAfterItsPeriod)
{
    SparkPulse pulse;
    EXPECT_TRUE(pulse.IsBeforeFirstBurst());
    pulse.Advance(0.01f, false);
    EXPECT_TRUE(pulse.IsBurstDue());
    pulse.Burst(1.0f, 1.0f, 3.0f, 3.0f);
    EXPECT_FALSE(pulse.IsBurstDue());
    EXPECT_FALSE(pulse.IsBeforeFirstBurst());
    EXPECT_EQ(1.0f, pulse.GetChangeTime());

    // Rising for the change time, then a pause, then falling before the next burst.
    const SparkPulse::Phase rising = pulse.Advance(0.5f, false);
    EXPECT_TRUE(rising.rising);
    ASSERT_TRUE(pulse.FadeRatio(rising));
    int steps = 1;
    while (!pulse.IsBurstDue() && steps < 1000)
    {
        pulse.Advance(0.1f, false);
        ++steps;
    }
    EXPECT_NEAR(pulse.GetPeriod(), 0.5f + 0.1f * static_cast<float>(steps - 1), 0.11f);
    EXPECT_LT(steps, 1000);
}

TEST_F(BrazielPartsTest, TheHazeGridIsOneStripWhoseFirstRowIsTheProfilesLast)
{
    // Rows of the profile: [0, 5] then [20, 10]; the grid reads them upside down.
    const std::unique_ptr<AirRefractionMesh> grid = Grid(2, 2, Profile("ProbeProfile", {0, 5, 20, 10}));
    ASSERT_TRUE(grid->IsBuilt());
    EXPECT_EQ((std::vector<uint16_t>{0, 2, 1, 3, 3, 2, 2}), grid->GetIndices());
    EXPECT_EQ((std::vector<float>{0.0f, 0.5f, 1.0f, 0.75f}), grid->GetWeights()) << "1 lowest, 0 highest";
    ASSERT_EQ(4u * AirRefractionMesh::kFloatsPerVertex, grid->GetVertices().size());
    // The weight rides in each vertex's last float; corners from Dummy01 to Dummy02.
    const std::vector<float>& vertices = grid->GetVertices();
    EXPECT_EQ(0.75f, vertices[4 * AirRefractionMesh::kFloatsPerVertex - 1]);
    const Ogre::Vector3 first = m_Scene->getSceneNode("Dummy01")->_getDerivedPosition();
    const Ogre::Vector3 second = m_Scene->getSceneNode("Dummy02")->_getDerivedPosition();
    EXPECT_EQ(first.x, vertices[0]);
    EXPECT_EQ(second.z, vertices[3 * AirRefractionMesh::kFloatsPerVertex + 2]);
    EXPECT_TRUE(m_Scene->hasSceneNode("AirRefraction01"));
}

TEST_F(BrazielPartsTest, AFlatProfileWeighsNothing)
{
    const std::unique_ptr<AirRefractionMesh> grid = Grid(3, 2, Profile("FlatProfile", {4, 4, 4, 4, 4, 4}));
    ASSERT_TRUE(grid->IsBuilt());
    EXPECT_EQ(std::vector<float>(6, 0.0f), grid->GetWeights());
}

// Too few columns or rows (0 would wrap round), too many vertices for 16-bit
// indices or a profile too small to read: no grid, one line in the log.
TEST_F(BrazielPartsTest, AGridThatCannotBeBuiltLeavesOneLineAndNothingElse)
{
    Ogre::Entity* profile = Profile("SmallProfile", {0, 1, 2, 3, 4, 5});
    const struct
    {
        unsigned columns;
        unsigned rows;
    } cases[] = {{0, 0}, {1, 5}, {5, 1}, {257, 256}, {3, 3}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.columns) + " x " + std::to_string(c.rows));
        const size_t before = m_Harness->Log().Lines().size();
        const std::unique_ptr<AirRefractionMesh> grid = Grid(c.columns, c.rows, profile);
        EXPECT_FALSE(grid->IsBuilt());
        EXPECT_TRUE(grid->GetIndices().empty());
        EXPECT_EQ(before + 1, m_Harness->Log().Lines().size());
        EXPECT_FALSE(m_Scene->hasSceneNode("AirRefraction01"));
    }
}

// The haze's view sees the objects of a bit of its own, which the scene gives
// back when it goes: the next one takes the same bit.
TEST(BrazielVisibilityTest, TheSceneTakesAGlowBitAndGivesItBack)
{
    uint32_t bit = 0;
    {
        const Braziel scene;
        bit = scene.GetVisibilityBit();
        EXPECT_NE(0u, bit);
        EXPECT_EQ(0u, bit & 0xFF) << "the low bits stay the engine's";
    }
    const uint32_t next = TakeGlowVisibilityFlag();
    EXPECT_EQ(bit, next);
    ReleaseGlowVisibilityFlags(next);
}
