#include "EffectsTestKit.h"

#include <Common/Effects/Snowfall/CSnowfallParticleSimpleList.h>
#include <Common/Effects/Snowfall/Snowfall.h>

#include <LogCapture.h>

#include <OgreDefaultHardwareBufferManager.h>
#include <OgreEntity.h>
#include <OgreGpuProgramParams.h>
#include <OgreMaterial.h>
#include <OgrePass.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
using Snow::TSnowfallParticle;

// A snowfall system linked to its own tuning tree under "Snowfall", its
// camera at the origin.
class SnowfallSystemTest : public ::testing::Test
{
protected:
    SnowfallSystemTest()
    {
        SharedRandom().seed(1);
        Snow::SnowfallCamera() = nullptr;
        m_System.options.AddParametersToTuningControl("Snowfall", &m_Tuning);
        m_System.renderer.AddParametersToTuningControl("Snowfall", &m_Tuning);
        m_System.emitter.AddToTuningControl("Snowfall", &m_Tuning);
    }

    std::vector<TSnowfallParticle>& Particles()
    {
        return static_cast<Snow::CSnowfallParticleSimpleList&>(*m_System.collection).GetParticles();
    }
    // One live flake at a position, living long, no fading, not moving.
    TSnowfallParticle& PlaceFlake(const Ogre::Vector3& position)
    {
        m_Tuning.SetParameter("Snowfall.NumParticlePerSecond", 0.0f);
        TSnowfallParticle flake;
        flake.dead = false;
        flake.position = position;
        flake.lifetime = 100.0f;
        flake.fadeInTime = 0.0f;
        flake.fadeOutTime = 0.0f;
        flake.options = &m_System.options;
        Particles().push_back(flake);
        return Particles().back();
    }
    size_t Alive()
    {
        return std::count_if(Particles().begin(), Particles().end(), [](const auto& p) { return !p.dead; });
    }

    TuningControl m_Tuning;
    Snow::CSnowfallParticleSystem m_System;
};

TEST_F(SnowfallSystemTest, TheTuningTreeGetsTheDefaultsAndTheRateIsDividedByTheDivisor)
{
    EXPECT_EQ(100, m_System.options.particlesPerSecond);
    EXPECT_FLOAT_EQ(5000.0f, m_System.options.windowWidth);
    EXPECT_FLOAT_EQ(1000.0f, m_System.options.topLevel);
    EXPECT_FLOAT_EQ(-100.0f, m_System.options.bottomLevel);
    EXPECT_FLOAT_EQ(50.0f, m_System.options.noiseMoveStrength.z);
    EXPECT_EQ(1u, m_System.renderer.atlas.across) << "no default: reads 0, at least 1";
    EXPECT_FLOAT_EQ(0.3f, m_System.renderer.snowColour[2]);
    EXPECT_FLOAT_EQ(1.0f, m_System.renderer.snowColour[3]);
    m_System.options.emissionDivisor = 4.0f;
    m_Tuning.SetParameter("Snowfall.NumParticlePerSecond", 10.0f);
    EXPECT_EQ(2, m_System.options.particlesPerSecond);
}

TEST_F(SnowfallSystemTest, RateZeroOrBelowEmitsNothingAndResetsTheRemainderButFlakesKeepFalling)
{
    m_System.collection->Update(0.5f);
    ASSERT_EQ(50u, Alive());
    const float z = Particles()[0].position.z;
    for (const float rate : {0.0f, -5.0f})
    {
        m_Tuning.SetParameter("Snowfall.NumParticlePerSecond", rate);
        m_System.emitter.emissionRemainder = 0.7f;
        m_System.collection->Update(0.1f);
        EXPECT_EQ(50u, m_System.collection->Size());
        EXPECT_FLOAT_EQ(0.0f, m_System.emitter.emissionRemainder);
    }
    EXPECT_LT(Particles()[0].position.z, z);
}

TEST_F(SnowfallSystemTest, ALongFrameEmitsItsWholeFlakesAndKeepsTheFraction)
{
    m_System.collection->Update(0.255f);
    EXPECT_EQ(25u, m_System.collection->Size());
    EXPECT_NEAR(0.005f, m_System.emitter.emissionRemainder, 1e-5f);
    for (const TSnowfallParticle& flake : Particles())
    {
        EXPECT_EQ(0.0f, flake.age) << "not advanced in the step that makes it";
        EXPECT_FLOAT_EQ(1000.0f, flake.position.z);
        EXPECT_LE(-2500.0f, flake.position.x);
        EXPECT_GT(2500.0f, flake.position.x);
    }
    // Dead records are reborn before the list grows.
    Particles()[3].dead = true;
    m_System.emitter.emissionRemainder = 0.0f;
    m_System.collection->Update(0.01f);
    EXPECT_EQ(25u, m_System.collection->Size());
    EXPECT_FALSE(Particles()[3].dead);
    EXPECT_EQ(0.0f, Particles()[3].age);
}

TEST_F(SnowfallSystemTest, FlakesWrapAroundTheCameraByWholeWindows)
{
    const float w = 5000.0f;
    struct Case
    {
        float x;
        float drawnX;
    };
    const Case cases[] = {{w / 2.0f, w / 2.0f}, {0.6f * w, -0.4f * w}, {-0.6f * w, 0.4f * w}, {2.3f * w, 0.3f * w}};
    for (const Case& c : cases)
    {
        Particles().clear();
        TSnowfallParticle& flake = PlaceFlake(Ogre::Vector3(c.x, 0.0f, 500.0f));
        flake.Update(0.0f, Ogre::Vector3::ZERO);
        EXPECT_NEAR(c.drawnX, flake.renderPosition.x, 0.01f) << c.x;
        EXPECT_FLOAT_EQ(c.x, flake.position.x) << "the simulated position stays";
    }
}

TEST_F(SnowfallSystemTest, AFlakeBelowTheBottomGoesBackToTheTopKeepingItsAge)
{
    TSnowfallParticle& flake = PlaceFlake(Ogre::Vector3(0.0f, 0.0f, -99.0f));
    flake.velocity = Ogre::Vector3(0.0f, 0.0f, -100.0f);
    flake.age = 7.0f;
    flake.Update(0.1f, Ogre::Vector3::ZERO);
    EXPECT_FLOAT_EQ(1000.0f, flake.position.z);
    EXPECT_FLOAT_EQ(7.1f, flake.age);
    EXPECT_FLOAT_EQ(-109.0f, flake.renderPosition.z) << "drawn where it fell this step";
    flake.age = 99.95f;
    flake.Update(0.1f, Ogre::Vector3::ZERO);
    EXPECT_TRUE(flake.dead);
}

TEST_F(SnowfallSystemTest, FlakesPastTheDrawnOnesWaitForTheirDrawnStateAndTakeItWhereTheyWouldHaveBeen)
{
    // The drawn flakes, then two more falling fast past the bottom, back to
    // the top and on, turning as they go; one flake starts half faded in.
    const size_t drawn = Snow::CSnowfallParticleRenderer::kQuads;
    for (size_t i = 0; i < drawn + 2; ++i)
    {
        TSnowfallParticle& flake = PlaceFlake(Ogre::Vector3(static_cast<float>(i % 100), 0.0f, 900.0f));
        flake.renderPosition = flake.position;
        flake.velocity = Ogre::Vector3(3.0f, -2.0f, -700.0f - static_cast<float>(i % 7));
        flake.angleSpeed = 0.3f;
        flake.fadeInTime = 5.0f;
    }
    // Each flake stepped by itself as a drawn one.
    std::vector<TSnowfallParticle> stepped = Particles();
    const float steps[] = {0.1f, 0.35f, 0.02f, 0.5f, 0.25f, 0.07f, 0.4f};
    for (float dt : steps)
    {
        m_System.collection->Update(dt);
        for (TSnowfallParticle& flake : stepped)
            flake.Update(dt, Ogre::Vector3::ZERO);
    }
    for (size_t i = drawn; i < drawn + 2; ++i)
    {
        EXPECT_EQ(Ogre::Vector3(static_cast<float>(i % 100), 0.0f, 900.0f), Particles()[i].renderPosition) << i;
        EXPECT_EQ(0.0f, Particles()[i].transparency) << i;
    }

    // Two drawn flakes die: the two past them are drawn from the next step on.
    Particles()[0].dead = stepped[0].dead = true;
    Particles()[5].dead = stepped[5].dead = true;
    m_System.collection->Update(0.15f);
    for (TSnowfallParticle& flake : stepped)
        flake.Update(0.15f, Ogre::Vector3::ZERO);
    for (size_t i = drawn; i < drawn + 2; ++i)
    {
        const TSnowfallParticle& flake = Particles()[i];
        EXPECT_FALSE(flake.dead) << i;
        EXPECT_EQ(stepped[i].position, flake.position) << i;
        EXPECT_EQ(stepped[i].renderPosition, flake.renderPosition) << i;
        EXPECT_EQ(stepped[i].angle, flake.angle) << i;
        EXPECT_EQ(stepped[i].age, flake.age) << i;
        EXPECT_EQ(stepped[i].transparency, flake.transparency) << i;
        EXPECT_GT(flake.transparency, 0.0f) << i;
    }
}

TEST_F(SnowfallSystemTest, FlakesNearTheEdgesOfTheSnowBoxFade)
{
    struct Case
    {
        Ogre::Vector3 position;
        float transparency;
    };
    const Case cases[] = {
        {{0.0f, 0.0f, 500.0f}, 1.0f},    {{0.0f, 0.0f, 985.0f}, 0.5f},  {{0.0f, 0.0f, -100.0f}, 0.0f},
        {{2490.0f, 0.0f, 500.0f}, 1.0f / 3.0f}, {{0.0f, -2500.0f, 500.0f}, 0.0f},
    };
    for (const Case& c : cases)
    {
        Particles().clear();
        TSnowfallParticle& flake = PlaceFlake(c.position);
        flake.Update(0.0f, Ogre::Vector3::ZERO);
        EXPECT_NEAR(c.transparency, flake.transparency, 1e-4f) << c.position;
    }
}

TEST_F(SnowfallSystemTest, WithoutDispersionEveryFlakeFallsStraightDown)
{
    m_System.collection->Update(1.0f);
    ASSERT_EQ(100u, m_System.collection->Size());
    for (const TSnowfallParticle& flake : Particles())
    {
        EXPECT_EQ(0.0f, flake.velocity.x);
        EXPECT_EQ(0.0f, flake.velocity.y);
        EXPECT_LE(-200.0f, flake.velocity.z);
        EXPECT_GE(-100.0f, flake.velocity.z);
    }
    m_Tuning.SetParameter("Snowfall.EmitterDispersionRadius", 1.0f);
    Snow::TSnowfallParticleStart start;
    m_System.emitter.Emit(start);
    EXPECT_NE(0.0f, start.velocity.x);
}

// The vertex fill into a buffer of the renderer's size in system memory.
class SnowfallFillTest : public SnowfallSystemTest
{
protected:
    SnowfallFillTest()
        : m_Buffer(nullptr, 32, 4 * Snow::CSnowfallParticleRenderer::kQuads, Ogre::HardwareBuffer::HBU_DYNAMIC)
    {
        std::vector<uint8_t> junk(m_Buffer.getSizeInBytes(), 0xAB);
        m_Buffer.writeData(0, junk.size(), junk.data());
    }
    std::vector<uint8_t> Fill()
    {
        m_Drawn = m_System.collection->Render(m_Buffer);
        return ReadBuffer(m_Buffer);
    }

    Ogre::DefaultHardwareVertexBuffer m_Buffer;
    // The quads the last fill gave to draw.
    size_t m_Drawn = 0;
};

TEST_F(SnowfallFillTest, WithoutLiveFlakesNoQuadIsDrawn)
{
    PlaceFlake(Ogre::Vector3::ZERO).dead = true;
    const std::vector<uint8_t> bytes = Fill();
    ASSERT_EQ(3840000u, bytes.size());
    EXPECT_EQ(0u, m_Drawn);
}

TEST_F(SnowfallFillTest, OnlyTheFirst30000LiveFlakesAreDrawn)
{
    for (int i = 0; i < 30002; ++i)
    {
        TSnowfallParticle& flake = PlaceFlake(Ogre::Vector3(static_cast<float>(i), 0.0f, 0.0f));
        flake.renderPosition = flake.position;
        flake.dead = i == 1;
    }
    const std::vector<uint8_t> bytes = Fill();
    EXPECT_EQ(0.0f, VertexFloat(bytes, 0, 0));
    EXPECT_EQ(2.0f, VertexFloat(bytes, 4, 0)) << "the dead flake is skipped";
    EXPECT_EQ(30000.0f, VertexFloat(bytes, 4 * 29999 + 3, 0));
    EXPECT_EQ(30000u, m_Drawn);
}

TEST_F(SnowfallFillTest, AVertexHoldsPositionTransparencyAngleSizeAndItsAtlasCorner)
{
    TSnowfallParticle& flake = PlaceFlake(Ogre::Vector3::ZERO);
    flake.renderPosition = Ogre::Vector3(1.0f, 2.0f, 3.0f);
    flake.transparency = 0.5f;
    flake.angle = 0.25f;
    flake.size = 40.0f;
    flake.atlasColumn = 1;
    flake.atlasRow = 0;
    const std::vector<uint8_t> bytes = Fill();
    EXPECT_EQ(3.0f, VertexFloat(bytes, 2, 8));
    EXPECT_EQ(0xFF, bytes[12]);
    EXPECT_EQ(127, bytes[15]) << "alpha = transparency x 255, truncated";
    EXPECT_FLOAT_EQ(0.25f + 3.1415927f, VertexFloat(bytes, 2, 16));
    EXPECT_EQ(40.0f, VertexFloat(bytes, 2, 20));
    const float corners[4][2] = {{0.5f, 0.0f}, {1.0f, 0.0f}, {1.0f, 0.5f}, {0.5f, 0.5f}};
    for (size_t k = 0; k < 4; ++k)
    {
        EXPECT_EQ(corners[k][0], VertexFloat(bytes, k, 24)) << k;
        EXPECT_EQ(corners[k][1], VertexFloat(bytes, k, 28)) << k;
    }
    EXPECT_EQ(1u, m_Drawn);
    EXPECT_EQ(0xAB, bytes[4 * 32]) << "nothing past the live flakes is written";
}

TEST_F(SnowfallFillTest, AtlasLayoutsPickTheirCellsAndLargerOnesStayInTheTable)
{
    struct Case
    {
        float across, down, used;
        float maxUV;
    };
    const Case cases[] = {{1, 1, 4, 0.5f}, {2, 2, 4, 1.0f}, {4, 4, 16, 1.0f}};
    for (const Case& c : cases)
    {
        m_Tuning.SetParameter("Snowfall.Renderer.NumWidthParticles", c.across);
        m_Tuning.SetParameter("Snowfall.Renderer.NumHeightParticles", c.down);
        m_Tuning.SetParameter("Snowfall.Renderer.NumParticlesOnTexture", c.used);
        m_Tuning.SetParameter("Snowfall.NumParticlePerSecond", 100.0f);
        Particles().clear();
        m_System.collection->Update(1.0f);
        m_System.collection->Update(0.0f);
        const std::vector<uint8_t> bytes = Fill();
        float highest = 0.0f;
        for (size_t v = 0; v < 400; ++v)
            highest = std::max({highest, VertexFloat(bytes, v, 24), VertexFloat(bytes, v, 28)});
        EXPECT_EQ(c.maxUV, highest) << c.across;
    }
}

// The snowfall mixed into a scene that draws.
class SnowfallSceneTest : public ::testing::Test
{
protected:
    SnowfallSceneTest() { Snow::SnowfallCamera() = nullptr; }
    ~SnowfallSceneTest() override { Snow::SnowfallCamera() = nullptr; }

    Ogre::Pass* Pass() const { return m_Snowfall.particleSystem.renderer.material->getTechnique(0)->getPass(0); }

    EffectsTestRoot m_Root;
    Snowfall m_Snowfall;
};

TEST_F(SnowfallSceneTest, FlakesFallInFrontOfTheCameraAndTheSnowAreaReachesTheProgram)
{
    m_Root.tuning.SetParameter("Snowfall.WindowWidth", 400.0f);
    m_Root.tuning.SetParameter("Snowfall.TopLevel", 200.0f);
    m_Root.tuning.SetParameter("Snowfall.BottomLevel", -200.0f);
    m_Root.tuning.SetParameter("Snowfall.NumParticlePerSecond", 2000.0f);
    m_Root.tuning.SetParameter("Snowfall.ParticleStartSizeFrom", 20.0f);
    m_Root.tuning.SetParameter("Snowfall.ParticleStartTransparenceTime", 0.1f);
    m_Root.tuning.SetParameter("Snowfall.Obstacle.MaxCorner.z", -1000.0f);
    m_Snowfall.InitSnowfall(m_Root.GetSceneManager(), &m_Root.tuning, m_Root.GetCamera());
    EXPECT_EQ(0, m_Root.LitPixels());
    for (int frame = 0; frame < 30; ++frame)
        m_Snowfall.UpdateSnowfall(m_Root.GetCamera(), 0.1f);

    const Ogre::Entity* entity = m_Snowfall.particleSystem.renderer.GetGeometry().GetEntity();
    ASSERT_NE(nullptr, entity);
    EXPECT_EQ(60, entity->getRenderQueueGroup());
    EXPECT_EQ(0u, entity->getMesh()->getName().find("Snowfall"));
    const Ogre::GpuProgramParametersSharedPtr parameters = Pass()->getVertexProgramParameters();
    const float* area = parameters->getFloatPointer(parameters->getConstantDefinition("snowAreaSize").physicalIndex);
    EXPECT_EQ(std::vector<float>({400.0f, 400.0f, 200.0f, -200.0f}), std::vector<float>(area, area + 4));
    EXPECT_GT(m_Root.LitPixels(), 20);
}

TEST_F(SnowfallSceneTest, OneColourTextureGoesToTheLightmapAndSeveralToNumberedUnits)
{
    m_Snowfall.particleSystem.renderer.InitMaterial();
    ASSERT_TRUE(m_Snowfall.particleSystem.renderer.material);
    for (const char* unit : {"Light1", "Light2"})
        Pass()->createTextureUnitState()->setName(unit);

    m_Snowfall.useColourTextures = true;
    m_Snowfall.InitSnowfall(m_Root.GetSceneManager(), &m_Root.tuning, m_Root.GetCamera());
    EXPECT_EQ("Snowcolors01.tga", Pass()->getTextureUnitState("Lightmap")->getTextureName());
    EXPECT_EQ("SnowParticle.tga", Pass()->getTextureUnitState("Diffuse")->getTextureName());

    LogCapture log;
    m_Snowfall.colourTextureCount = 3;
    m_Snowfall.InitSnowfall(m_Root.GetSceneManager(), &m_Root.tuning, m_Root.GetCamera());
    EXPECT_EQ("Snowcolors01.tga", Pass()->getTextureUnitState("Light1")->getTextureName());
    EXPECT_EQ("Snowcolors02.tga", Pass()->getTextureUnitState("Light2")->getTextureName());
    EXPECT_TRUE(log.Contains("CSnowfallParticleRenderer: texture unit state Light3 not found."));
}

TEST_F(SnowfallSceneTest, AMissingColourTextureLeavesTheSnowfallUnlinked)
{
    m_Snowfall.useColourTextures = true;
    m_Snowfall.colourTextureCount = 4;
    m_Snowfall.InitSnowfall(m_Root.GetSceneManager(), &m_Root.tuning, m_Root.GetCamera());
    EXPECT_EQ(nullptr, m_Snowfall.particleSystem.renderer.sceneManager);
    EXPECT_FALSE(m_Root.tuning.HasParameter("Snowfall.WindowWidth"));
    m_Snowfall.UpdateSnowfall(m_Root.GetCamera(), 0.1f);
    EXPECT_FALSE(m_Snowfall.particleSystem.renderer.GetGeometry().Exists());
}
}
