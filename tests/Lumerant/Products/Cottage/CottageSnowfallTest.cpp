// The snow cottages' snowfall on its own: emission, a flake's life, the wrap
// box and its fading faces, the atlas, the vertex fill and the bounded list.
#include "../Common/Effects/EffectsTestKit.h"

#include "Cottage/Snowfall/CSnowfallParticleSystem.h"

#include "Common/Effects/Snowfall/TSnowfallParticle.h"

#include <OgreDefaultHardwareBufferManager.h>
#include <OgreSceneNode.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
using Cottage3D::TSnowfallParticle;

// A cottage snowfall linked to its own tuning tree under "Snowfall", without
// drift, its camera at the origin and its emitter node at the origin.
class CottageSnowfallTest : public ::testing::Test
{
protected:
    CottageSnowfallTest()
        : m_Node(nullptr, "Dummy_Snow01")
    {
        SharedRandom().seed(1);
        Snow::SnowfallCamera() = nullptr;
        m_System.emitter.node = &m_Node;
        m_System.emitter.AddToTuningControl("Snowfall", &m_Tuning);
        m_Tuning.SetParameter("Snowfall.ParticleNoiseMoveStrength_x", 0.0f);
        m_Tuning.SetParameter("Snowfall.ParticleNoiseMoveStrength_y", 0.0f);
    }

    std::vector<TSnowfallParticle>& Flakes() { return m_System.collection->GetParticles(); }

    // One live flake at a position, living long, not fading, not moving.
    TSnowfallParticle& PlaceFlake(const Ogre::Vector3& position)
    {
        TSnowfallParticle flake;
        flake.dead = false;
        flake.position = position;
        flake.lifetime = 100.0f;
        flake.options = &m_System.options;
        Flakes().push_back(flake);
        return Flakes().back();
    }

    TuningControl m_Tuning;
    Ogre::SceneNode m_Node;
    Cottage3D::CSnowfallParticleSystem m_System;
};

TEST_F(CottageSnowfallTest, TheEmitterTurnsTimeIntoWholeFlakesAndKeepsTheRest)
{
    const struct
    {
        float perSecond;
        float dt;
        int flakes;
        float remainder;
    } cases[] = {{100.0f, 0.016f, 1, 0.006f}, {0.0f, 0.5f, 0, 0.0f}, {-10.0f, 0.5f, 0, 0.0f}, {150.9f, 1.0f, 150, 0.0f}};
    for (const auto& c : cases)
    {
        m_Tuning.SetParameter("Snowfall.NumParticlePerSecond", c.perSecond);
        m_System.emitter.emissionRemainder = 0.0f;
        EXPECT_EQ(c.flakes, m_System.emitter.GetEmitCount(c.dt)) << c.perSecond;
        EXPECT_NEAR(c.remainder, m_System.emitter.emissionRemainder, 1e-6f) << c.perSecond;
    }
    // A rate of 0 or below forgets what was gathered.
    m_Tuning.SetParameter("Snowfall.NumParticlePerSecond", 0.0f);
    m_System.emitter.emissionRemainder = 0.3f;
    EXPECT_EQ(0, m_System.emitter.GetEmitCount(0.1f));
    EXPECT_EQ(0.0f, m_System.emitter.emissionRemainder);

    // A snowfall whose set-up stopped before its node was given emits nothing.
    m_Tuning.SetParameter("Snowfall.NumParticlePerSecond", 100.0f);
    m_System.emitter.node = nullptr;
    m_System.collection->Update(1.0f);
    EXPECT_EQ(0u, m_System.collection->Size());
}

TEST_F(CottageSnowfallTest, AFlakeLivesUpToItsLifetimeAndANewOneStaysUnseenInTheFrameOfItsBirth)
{
    TSnowfallParticle& flake = PlaceFlake(Ogre::Vector3::ZERO);
    flake.lifetime = 1.0f;
    flake.Update(1.0f, Ogre::Vector3::ZERO);
    EXPECT_FALSE(flake.dead) << "an age equal to the lifetime is alive";
    flake.Update(0.01f, Ogre::Vector3::ZERO);
    EXPECT_TRUE(flake.dead);

    Flakes().clear();
    m_Tuning.SetParameter("Snowfall.NumParticlePerSecond", 10.0f);
    m_System.collection->Update(0.5f);
    ASSERT_EQ(5u, Flakes().size());
    for (const TSnowfallParticle& born : Flakes())
    {
        EXPECT_FALSE(born.dead);
        EXPECT_EQ(0.0f, born.transparency);
        EXPECT_EQ(0.0f, born.age);
    }
    m_Tuning.SetParameter("Snowfall.NumParticlePerSecond", 0.0f);
    m_System.collection->Update(0.5f);
    EXPECT_GT(Flakes().front().transparency, 0.0f) << "it fades in from its first step";
}

TEST_F(CottageSnowfallTest, AFlakePastTheBoxIsDrawnAtItsOtherSideFadedNearTheFace)
{
    const float width = 5000.0f;
    m_Tuning.SetParameter("Snowfall.WindowWidth", width);
    TSnowfallParticle& flake = PlaceFlake(Ogre::Vector3(width / 2.0f + 10.0f, 0.0f, 0.0f));
    flake.Update(0.0f, Ogre::Vector3::ZERO);
    EXPECT_FLOAT_EQ(-width / 2.0f + 10.0f, flake.renderPosition.x);
    EXPECT_FLOAT_EQ(0.0f, flake.renderPosition.y);
    EXPECT_NEAR(10.0f / 30.0f, flake.transparency, 1e-5f);
    EXPECT_FLOAT_EQ(width / 2.0f + 10.0f, flake.position.x) << "the simulated position stays";
}

TEST_F(CottageSnowfallTest, AFlakeIsDrawnInTheBoxAroundTheCentreWhereverItFell)
{
    const float width = 3000.0f;
    m_Tuning.SetParameter("Snowfall.WindowWidth", width);
    const Ogre::Vector3 centre(1234.5f, -777.25f, 310.0f);
    const Ogre::Vector3 origin = centre - Ogre::Vector3(width / 2.0f, width / 2.0f, width / 4.0f);
    const Ogre::Vector3 places[] = {{0.0f, 0.0f, 0.0f},          {1234.5f, -777.25f, 310.0f},
                                    {-98765.4f, 45678.9f, -3333.3f}, {4234.5f, 2222.75f, 1060.0f},
                                    {7777.7f, -9999.9f, 1.0f}};
    for (const Ogre::Vector3& place : places)
    {
        Flakes().clear();
        TSnowfallParticle& flake = PlaceFlake(place);
        flake.Update(0.0f, centre);
        // The same value as the float remainder of the shifted offset, to the last bit.
        const Ogre::Vector3 expected =
            origin + Ogre::Vector3(std::fmod(place.x - origin.x + 1000000.0f, width),
                                   std::fmod(place.y - origin.y + 1000000.0f, width),
                                   std::fmod(place.z - origin.z + 1000000.0f, width / 2.0f));
        EXPECT_EQ(expected, flake.renderPosition) << place;
        EXPECT_GE(flake.renderPosition.x, origin.x) << place;
        EXPECT_LT(flake.renderPosition.x, origin.x + width) << place;
        EXPECT_GE(flake.renderPosition.z, origin.z) << place;
        EXPECT_LT(flake.renderPosition.z, origin.z + width / 2.0f) << place;
    }
}

TEST_F(CottageSnowfallTest, TheAtlasIsReadAsAtMostTwoByTwoAndOneByOneUsesTheFirstQuarter)
{
    for (const char* name : {"NumWidthParticles", "NumHeightParticles", "NumParticlesOnTexture"})
        m_Tuning.SetParameter(std::string("Snowfall.Renderer.") + name, 9.0f);
    const ParticleAtlasLayout clamped = m_System.renderer.AtlasChoices();
    EXPECT_EQ(2u, clamped.across);
    EXPECT_EQ(2u, clamped.down);
    EXPECT_EQ(4u, clamped.Choices());

    for (const char* name : {"NumWidthParticles", "NumHeightParticles", "NumParticlesOnTexture"})
        m_Tuning.SetParameter(std::string("Snowfall.Renderer.") + name, 1.0f);
    m_Tuning.SetParameter("Snowfall.NumParticlePerSecond", 100.0f);
    m_System.collection->Update(0.2f);
    ASSERT_FALSE(Flakes().empty());
    for (const TSnowfallParticle& flake : Flakes())
        EXPECT_EQ(0u, flake.atlasColumn + flake.atlasRow);
}

// The vertex fill into a buffer of the mesh's size in system memory, first filled with junk.
class CottageSnowfallFillTest : public CottageSnowfallTest
{
protected:
    CottageSnowfallFillTest()
        : m_Buffer(nullptr, 32, 4 * Cottage3D::CSnowfallParticleRenderer::kQuads, Ogre::HardwareBuffer::HBU_DYNAMIC)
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

TEST_F(CottageSnowfallFillTest, TheLiveFlakesAreWrittenInSlotOrderAndOnlyTheyAreDrawn)
{
    PlaceFlake(Ogre::Vector3::ZERO).dead = true;
    TSnowfallParticle& flake = PlaceFlake(Ogre::Vector3::ZERO);
    flake.renderPosition = Ogre::Vector3(1.0f, 2.0f, 3.0f);
    flake.transparency = 0.5f;
    flake.angle = 0.25f;
    flake.size = 40.0f;
    flake.atlasColumn = 1;
    flake.atlasRow = 0;
    PlaceFlake(Ogre::Vector3::ZERO).dead = true;
    PlaceFlake(Ogre::Vector3(5.0f, 0.0f, 0.0f)).renderPosition = Ogre::Vector3(5.0f, 6.0f, 7.0f);
    const std::vector<uint8_t> bytes = Fill();

    EXPECT_EQ(2u, m_Drawn) << "the dead slots take no quad";
    EXPECT_EQ(1.0f, VertexFloat(bytes, 0, 0));
    EXPECT_EQ(2.0f, VertexFloat(bytes, 0, 4));
    EXPECT_EQ(3.0f, VertexFloat(bytes, 0, 8));
    EXPECT_EQ(0xFF, bytes[12]);
    EXPECT_EQ(0xFF, bytes[14]);
    EXPECT_EQ(127, bytes[15]) << "alpha = transparency x 255, truncated";
    // Corner k turns by a quarter more; every corner carries the size.
    const float corners[4][2] = {{0.5f, 0.0f}, {1.0f, 0.0f}, {1.0f, 0.5f}, {0.5f, 0.5f}};
    for (size_t k = 0; k < 4; ++k)
    {
        EXPECT_NEAR(0.25f + static_cast<float>(k) * 1.5707964f, VertexFloat(bytes, k, 16), 1e-5f);
        EXPECT_EQ(40.0f, VertexFloat(bytes, k, 20));
        EXPECT_EQ(corners[k][0], VertexFloat(bytes, k, 24)) << k;
        EXPECT_EQ(corners[k][1], VertexFloat(bytes, k, 28)) << k;
    }
    EXPECT_EQ(5.0f, VertexFloat(bytes, 4, 0)) << "the next live slot follows";
    EXPECT_EQ(7.0f, VertexFloat(bytes, 7, 8));
    EXPECT_TRUE(std::all_of(bytes.begin() + 8 * 32, bytes.end(), [](uint8_t b) { return b == 0xAB; }))
        << "nothing past the live flakes is written";
}

TEST_F(CottageSnowfallFillTest, TheListStopsAtOneSlotPerQuadAndRefillsDeadSlotsFirst)
{
    m_Tuning.SetParameter("Snowfall.NumParticlePerSecond", 100000.0f);
    m_System.collection->Update(0.5f);
    EXPECT_EQ(30000u, Flakes().size());
    Flakes()[7].dead = true;
    m_System.collection->Update(0.5f);
    EXPECT_EQ(30000u, Flakes().size());
    EXPECT_FALSE(Flakes()[7].dead);
    const std::vector<uint8_t> bytes = Fill();
    EXPECT_EQ(Flakes().back().size, VertexFloat(bytes, 4 * 29999 + 3, 20));
    EXPECT_EQ(30000u, m_Drawn);
}
}
