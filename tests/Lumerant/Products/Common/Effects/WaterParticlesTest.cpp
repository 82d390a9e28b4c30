#include "EffectsTestKit.h"

#include <Common/Effects/WaterParticles/CWaterParticleSimpleList.h>
#include <Common/Effects/WaterParticles/WaterParticleSystems.h>

#include <DebugLines.h>
#include <LogCapture.h>
#include <util.h>

#include <OgreDefaultHardwareBufferManager.h>
#include <OgreEntity.h>
#include <OgreGpuProgram.h>
#include <OgreMaterial.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreTechnique.h>

#include <gtest/gtest.h>

namespace
{
// Counts the steps it is given.
class CountingCollection : public CWaterParticleCollection
{
public:
    void Update(float dt) override { steps.push_back(dt); }
    void Render(Ogre::HardwareVertexBuffer&) override {}
    Ogre::AxisAlignedBox Reach(float, float) const override { return Ogre::AxisAlignedBox(); }
    size_t Size() const override { return 0; }
    std::vector<float> steps;
};

class WaterSystemTest : public ::testing::Test
{
protected:
    WaterSystemTest()
    {
        SharedRandom().seed(1);
        CWaterParticleSystem::StepAccumulator() = 0.0f;
        m_System.AddToTuningControl("WaterParticles.01", &m_Tuning);
    }
    ~WaterSystemTest() override { CWaterParticleSystem::StepAccumulator() = 0.0f; }

    // A main path from (0, 0, 100) to (100, 0, 100) throwing drops up along +Y.
    void AddPath()
    {
        m_System.emitter.AddPoint(Ogre::Vector3(0.0f, 0.0f, 100.0f));
        m_System.emitter.AddPoint(Ogre::Vector3(100.0f, 0.0f, 100.0f));
    }
    std::vector<TWaterParticle>& Drops()
    {
        return static_cast<CWaterParticleSimpleList&>(*m_System.collection).GetParticles();
    }

    TuningControl m_Tuning;
    CWaterParticleSystem m_System;
};

TEST_F(WaterSystemTest, TimeIsSteppedInHundredthsAndTheRestCarriesToTheNextSystem)
{
    auto first = std::make_unique<CountingCollection>();
    CountingCollection* steps = first.get();
    m_System.collection = std::move(first);
    m_System.Update(0.025f);
    EXPECT_EQ(std::vector<float>({0.01f, 0.01f}), steps->steps);
    EXPECT_NEAR(0.005f, CWaterParticleSystem::StepAccumulator(), 1e-6f);

    CWaterParticleSystem next;
    auto second = std::make_unique<CountingCollection>();
    CountingCollection* nextSteps = second.get();
    next.collection = std::move(second);
    next.Update(0.006f);
    EXPECT_EQ(1u, nextSteps->steps.size());
    EXPECT_NEAR(0.001f, CWaterParticleSystem::StepAccumulator(), 1e-6f);
}

TEST_F(WaterSystemTest, ADropUnderTheWaterIsSlowedAndCarriedDownstream)
{
    m_Tuning.SetParameter("WaterParticles.01.AirDragCoefficient", 0.0f);
    TWaterParticle drop;
    TWaterParticleStart start;
    start.position = Ogre::Vector3(0.0f, 0.0f, -40.0f);
    start.velocity = Ogre::Vector3(0.0f, 0.0f, -10.0f);
    drop.Init(start, &m_System.options);
    drop.Update(0.01f);
    EXPECT_FLOAT_EQ(-9.0f, drop.velocity.z);
    EXPECT_FLOAT_EQ(0.05f, drop.velocity.x);
    drop.Update(0.01f);
    EXPECT_FLOAT_EQ(-8.1f, drop.velocity.z);
    EXPECT_FLOAT_EQ(0.1f, drop.velocity.x);
    EXPECT_EQ(drop.position, drop.renderPosition);

    // Above the water gravity pulls.
    start.position.z = 0.0f;
    drop.Init(start, &m_System.options);
    drop.Update(0.01f);
    EXPECT_FLOAT_EQ(-10.098f, drop.velocity.z);
    EXPECT_EQ(0.0f, drop.velocity.x);
}

TEST_F(WaterSystemTest, DropsComeAfterRandomIntervalsAndLeftOverTimeIsDropped)
{
    AddPath();
    m_Tuning.SetParameter("WaterParticles.01.ParticleAppearTimeFrom", 0.02f);
    m_Tuning.SetParameter("WaterParticles.01.ParticleAppearTimeTo", 0.02f);
    CWaterParticleEmitter& emitter = m_System.emitter;
    EXPECT_EQ(2, emitter.EmissionCount(0.01f)) << "the first interval is 0, the second overshoots";
    EXPECT_FLOAT_EQ(0.02f, emitter.interval);
    EXPECT_EQ(0, emitter.EmissionCount(0.01f));
    EXPECT_FLOAT_EQ(0.01f, emitter.accumulated);
    EXPECT_EQ(3, emitter.EmissionCount(0.05f));
    EXPECT_EQ(0.0f, emitter.accumulated);
}

TEST_F(WaterSystemTest, AppearTimesOfZeroStopAtTheRenderersRoomAndAShortPathEmitsNothing)
{
    m_Tuning.SetParameter("WaterParticles.01.ParticleAppearTimeFrom", 0.0f);
    m_Tuning.SetParameter("WaterParticles.01.ParticleAppearTimeTo", 0.0f);
    EXPECT_EQ(0, m_System.emitter.EmissionCount(0.01f)) << "no point";
    m_System.emitter.AddPoint(Ogre::Vector3::ZERO);
    EXPECT_EQ(0, m_System.emitter.EmissionCount(0.01f)) << "one point";
    m_System.emitter.AddPoint(Ogre::Vector3::UNIT_X);
    EXPECT_EQ(2000, m_System.emitter.EmissionCount(0.01f));
}

TEST_F(WaterSystemTest, DropsStartOnTheMainPathTowardsTheDirectionPaths)
{
    Ogre::SceneNode main1(nullptr), main2(nullptr), up1(nullptr), up2(nullptr), side1(nullptr), side2(nullptr);
    main1.setPosition(0.0f, 0.0f, 0.0f);
    main2.setPosition(100.0f, 0.0f, 0.0f);
    up1.setPosition(0.0f, 0.0f, 50.0f);
    up2.setPosition(100.0f, 0.0f, 50.0f);
    side1.setPosition(0.0f, 50.0f, 50.0f);
    side2.setPosition(100.0f, 50.0f, 50.0f);
    m_System.emitter.AddEmitterPoint(&main1, &up1, &side1);
    m_System.emitter.AddEmitterPoint(&main2, &up2, &side2);
    for (int i = 0; i < 20; ++i)
    {
        TWaterParticleStart start;
        m_System.emitter.Emit(start);
        EXPECT_EQ(0.0f, start.position.z);
        EXPECT_LE(0.0f, start.position.x);
        EXPECT_GE(100.0f, start.position.x);
        const Ogre::Vector3 direction = start.velocity.normalisedCopy();
        EXPECT_NEAR(0.0f, direction.x, 1e-4f);
        EXPECT_LT(0.7f, direction.z);
        EXPECT_LE(100.0f, start.velocity.length());
        EXPECT_GE(200.0f, start.velocity.length());
    }

    DebugLines lines;
    m_System.emitter.DrawDebug(lines);
    EXPECT_TRUE(lines.GetSegments().empty()) << "draw debug is off";
    m_Tuning.SetParameter("WaterParticles.01.Emitter.DrawDebug", 1.0f);
    m_System.emitter.DrawDebug(lines);
    EXPECT_EQ(6u * 3u + 5u * 3u, lines.GetSegments().size());
}

TEST_F(WaterSystemTest, ANewAtlasLayoutRebuildsTheCornerTableAtTheNextFill)
{
    AddPath();
    m_System.Update(1.0f);
    Ogre::DefaultHardwareVertexBuffer buffer(nullptr, 32, 4 * CWaterParticleRenderer::kQuads,
                                             Ogre::HardwareBuffer::HBU_DYNAMIC);
    auto& list = static_cast<CWaterParticleSimpleList&>(*m_System.collection);
    list.Render(buffer);
    ASSERT_EQ(1u, list.GetAtlasTable().size());
    m_Tuning.SetParameter("WaterParticles.01.Renderer.NumWidthParticles", 2.0f);
    m_Tuning.SetParameter("WaterParticles.01.Renderer.NumHeightParticles", 4.0f);
    EXPECT_EQ(1u, list.GetAtlasTable().size());
    list.Render(buffer);
    ASSERT_EQ(8u, list.GetAtlasTable().size());
    // Cell column 1, row 2 of 2 x 4: u in [0.5, 1], v in [0.5, 0.75].
    EXPECT_EQ((ParticleQuads::AtlasCell{0.5f, 0.5f, 1.0f, 0.5f, 1.0f, 0.75f, 0.5f, 0.75f}), list.GetAtlasTable()[6]);
    ASSERT_FALSE(Drops().empty());
    EXPECT_EQ(Drops()[0].renderPosition.x, VertexFloat(ReadBuffer(buffer), 0, 0));
}

class WaterSceneTest : public ::testing::Test
{
protected:
    WaterSceneTest() { CWaterParticleSystem::StepAccumulator() = 0.0f; }

    Ogre::SceneNode* Node(const std::string& name, const Ogre::Vector3& position)
    {
        Ogre::SceneNode* node = m_Root.GetSceneManager()->getRootSceneNode()->createChildSceneNode(name, position);
        return node;
    }

    EffectsTestRoot m_Root;
};

TEST_F(WaterSceneTest, EachPlacedEmitterBecomesASystemWhoseDropsShow)
{
    // Emitter 1 across the view 100 ahead, throwing drops up; emitter 2 lacks
    // its direction nodes; there is no emitter 3.
    for (int m = 1; m <= 3; ++m)
    {
        const float x = -60.0f + 40.0f * static_cast<float>(m);
        Node(FormatString("Emitter01_main%02i", m), Ogre::Vector3(x, 100.0f, -20.0f));
        Node(FormatString("Emitter01_vector01_%02i", m), Ogre::Vector3(x, 100.0f, 10.0f));
        Node(FormatString("Emitter01_vector02_%02i", m), Ogre::Vector3(x, 90.0f, 10.0f));
    }
    Node("Emitter02_main01", Ogre::Vector3::ZERO);
    Node("Emitter03_vector01_01", Ogre::Vector3::ZERO);
    const std::string values[][2] = {
        {"WaterParticles.01.ParticleMoveSpeedFrom", "20"}, {"WaterParticles.01.ParticleMoveSpeedTo", "30"},
        {"WaterParticles.01.ParticleLifeTimeFrom", "2"},   {"WaterParticles.01.ParticleLifeTimeTo", "2"},
        {"WaterParticles.01.ParticleStartTransparenceTime", "0.1"},
        {"WaterParticles.01.ParticleStartSizeFrom", "8"},  {"WaterParticles.01.ParticleStartSizeTo", "12"},
        {"WaterParticles.01.Effect.ParticleLengths.Top", "1"}, {"WaterParticles.01.Effect.ParticleLengths.Bottom", "1"},
    };
    for (const auto& value : values)
        m_Root.tuning.SetParameter(value[0], std::stof(value[1]));

    WaterParticleSystems water;
    water.Create(m_Root.GetSceneManager(), &m_Root.tuning);
    ASSERT_EQ(2u, water.GetSystems().size());
    const CWaterParticleSystem& first = *water.GetSystems()[0];
    EXPECT_EQ(2, first.emitter.GetPath().segmentCount);
    EXPECT_EQ(2, first.emitter.GetDirectionPath(1).segmentCount);
    EXPECT_EQ(0, water.GetSystems()[1]->emitter.GetPath().segmentCount);
    EXPECT_TRUE(m_Root.tuning.HasParameter("WaterParticles.02.Gravity"));
    EXPECT_GT(first.collection->Size(), 10u) << "warmed up";

    DebugLines lines;
    water.Update(m_Root.GetCamera(), 1.0f / 30.0f, lines);
    ASSERT_TRUE(first.renderer.material);
    EXPECT_EQ(0u, first.renderer.material->getName().find("WaterParticle"));
    const Ogre::Pass* pass = first.renderer.material->getTechnique(0)->getPass(0);
    EXPECT_FALSE(pass->getDepthWriteEnabled());
    EXPECT_EQ(Ogre::CMPF_GREATER_EQUAL, pass->getAlphaRejectFunction());
    EXPECT_EQ(32, pass->getAlphaRejectValue());
    EXPECT_EQ("WaterParticle.tga", pass->getTextureUnitState(0)->getTextureName());
    EXPECT_EQ(m_Root.GetCamera(), first.renderer.camera);
    EXPECT_GT(m_Root.LitPixels(), 20);
}

TEST_F(WaterSceneTest, EmittersAreCountedToTheFirstGapAndTunedUnderTheScenesPrefix)
{
    // Emitter 01's third point lacks its second direction; there is no emitter 03.
    for (int m = 1; m <= 3; ++m)
    {
        const Ogre::Vector3 at(static_cast<float>(m) * 50.0f, 100.0f, 0.0f);
        Node(FormatString("Emitter01_main%02i", m), at);
        Node(FormatString("Emitter01_vector01_%02i", m), at + Ogre::Vector3(0.0f, 0.0f, 30.0f));
        if (m < 3)
            Node(FormatString("Emitter01_vector02_%02i", m), at + Ogre::Vector3(0.0f, 10.0f, 30.0f));
    }
    Node("Emitter02_main01", Ogre::Vector3::ZERO);
    Node("Emitter04_main01", Ogre::Vector3::ZERO);

    WaterParticleSystems water;
    WaterParticleSystems::Setup setup;
    setup.tuningPrefix = "WaterParticles%02i";
    setup.stretchParticles = true;
    water.Create(m_Root.GetSceneManager(), &m_Root.tuning, setup);
    ASSERT_EQ(2u, water.GetSystems().size());
    EXPECT_EQ(1, water.GetSystems()[0]->emitter.GetPath().segmentCount) << "two points";
    EXPECT_TRUE(m_Root.tuning.HasParameter("WaterParticles01.Gravity"));
    EXPECT_TRUE(m_Root.tuning.HasParameter("WaterParticles02.Gravity"));
    EXPECT_FALSE(m_Root.tuning.HasParameter("WaterParticles.01.Gravity"));
    // The step after the warm-up made the drops' material, with the define.
    const Ogre::MaterialPtr& material = water.GetSystems()[0]->renderer.material;
    ASSERT_TRUE(material);
    EXPECT_NE(std::string::npos, material->getTechnique(0)
                                     ->getPass(0)
                                     ->getVertexProgram()
                                     ->getParameter("preprocessor_defines")
                                     .find("STRETCH_PARTICLES=1"));
}

// The drops' mesh is bounded by where its quads reach, not everywhere: a
// mirror or a window that redraws round what changed redraws round the drops.
TEST_F(WaterSceneTest, TheDropsBoundsHoldEveryDropsQuadAndNoMore)
{
    Node("Emitter01_main01", Ogre::Vector3(0.0f, 100.0f, 0.0f));
    Node("Emitter01_main02", Ogre::Vector3(50.0f, 100.0f, 0.0f));
    for (int m = 1; m <= 2; ++m)
    {
        const Ogre::Vector3 at(static_cast<float>(m - 1) * 50.0f, 100.0f, 30.0f);
        Node(FormatString("Emitter01_vector01_%02i", m), at);
        Node(FormatString("Emitter01_vector02_%02i", m), at + Ogre::Vector3(0.0f, 10.0f, 0.0f));
    }
    const float lengths = 3.0f;
    m_Root.tuning.SetParameter("WaterParticles.01.Effect.ParticleLengths.Top", lengths);
    m_Root.tuning.SetParameter("WaterParticles.01.Effect.ParticleLengths.Bottom", 1.0f);
    WaterParticleSystems water;
    water.Create(m_Root.GetSceneManager(), &m_Root.tuning);
    ASSERT_EQ(1u, water.GetSystems().size());
    DebugLines lines;
    water.Update(m_Root.GetCamera(), 1.0f / 30.0f, lines);
    const CWaterParticleSystem& system = *water.GetSystems()[0];
    ASSERT_TRUE(system.renderer.GetGeometry().Exists());
    const Ogre::AxisAlignedBox& bounds = system.renderer.GetGeometry().GetEntity()->getWorldBoundingBox(true);
    ASSERT_TRUE(bounds.isFinite());

    Ogre::AxisAlignedBox drops;
    const auto& live = static_cast<CWaterParticleSimpleList&>(*system.collection).GetParticles();
    for (const TWaterParticle& drop : live)
    {
        if (drop.dead)
            continue;
        // The farthest a corner goes: half the diagonal, stretched by twice the longer length.
        const Ogre::Vector3 reach(drop.size * 0.70710678f * 2.0f * lengths);
        const Ogre::AxisAlignedBox quad(drop.renderPosition - reach, drop.renderPosition + reach);
        EXPECT_TRUE(bounds.contains(quad)) << drop.renderPosition;
        drops.merge(quad);
    }
    ASSERT_FALSE(drops.isNull()) << "drops live after the warm-up";
    EXPECT_LT((bounds.getSize() - drops.getSize()).length(), 0.1f * drops.getSize().length() + 10.0f);
}

TEST_F(WaterSceneTest, WithoutItsTemplateMaterialASystemDrawsNothingAndSaysSoOnce)
{
    Ogre::MaterialManager::getSingleton().remove("Watermill/WaterParticle", "General");
    LogCapture log;
    CWaterParticleSystem system;
    system.renderer.sceneManager = m_Root.GetSceneManager();
    system.renderer.UpdateShaderParameters();
    system.renderer.UpdateShaderParameters();
    EXPECT_EQ(1u, log.LinesStartingWith("CWaterParticleRenderer error: can't clone material").size());
    EXPECT_FALSE(system.renderer.GetGeometry().Exists());
}
}
