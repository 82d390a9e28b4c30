// The snow cottages' snowfall on its own: emission, a flake's life, the wrap
// box and its fading faces, the atlas, the vertex fill, the bounded list and
// the flakes in the camera's sight.
#include "../Common/Effects/EffectsTestKit.h"

#include "Cottage/Snowfall/CSnowfallParticleSystem.h"
#include "Cottage/Snowfall/FlakeSight.h"
#include "Cottage/Snowfall/SideRemainder.h"
#include "Cottage/Snowfall/SnowfallStepShared.h"

#include "Common/Effects/Snowfall/TSnowfallParticle.h"

#include <PerlinNoise.h>

#include <OgreDefaultHardwareBufferManager.h>
#include <OgreSceneNode.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace
{
using Cottage3D::SnowfallStepShared;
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

    // A step of one flake around the centre with the system's options.
    void Step(TSnowfallParticle& flake, float dt, const Ogre::Vector3& centre)
    {
        flake.Update(dt, SnowfallStepShared(centre, m_System.options));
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
    Step(flake, 1.0f, Ogre::Vector3::ZERO);
    EXPECT_FALSE(flake.dead) << "an age equal to the lifetime is alive";
    Step(flake, 0.01f, Ogre::Vector3::ZERO);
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
    Step(flake, 0.0f, Ogre::Vector3::ZERO);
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
        Step(flake, 0.0f, centre);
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

// A flake stepped as its step reads plainly: every value from the options
// and the process, the box's remainders by fmod, the drift from the noise
// field itself.
struct PlainFlake : TSnowfallParticle
{
    void PlainStep(float dt, const Ogre::Vector3& centre)
    {
        Age(dt, options->maxTransparence);
        angle += dt * angleSpeed;
        position += velocity * dt;
        velocity += Cottage3D::SnowfallAcceleration() * dt;
        const float width = options->windowWidth;
        const float height = width / 2.0f;
        const Ogre::Vector3 origin(centre.x - width / 2.0f, centre.y - width / 2.0f, centre.z - height / 2.0f);
        const float t = std::fmod(position.x - origin.x + 1000000.0f, width);
        const float s = std::fmod(position.y - origin.y + 1000000.0f, width);
        const float v = std::fmod(position.z - origin.z + 1000000.0f, height);
        const float edge = std::min({v, height - v, s, width - s, t, width - t});
        if (edge < 30.0f)
            transparency *= edge / 30.0f;
        renderPosition = origin + Ogre::Vector3(t, s, v);
        const double f = static_cast<double>(options->noiseMoveFrequency) * age;
        renderPosition.x += static_cast<float>(PerlinNoise(noisePhaseB, 0.0, noisePhaseA + f) *
                                               options->noiseMoveStrength.x);
        renderPosition.y += static_cast<float>(PerlinNoise(0.0, noisePhaseA, noisePhaseB + f) *
                                               options->noiseMoveStrength.y);
    }
};

template <class T>
bool SameBits(const T& a, const T& b)
{
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// What the list draws and keeps of a flake, to the last bit.
::testing::AssertionResult SameFlake(const TSnowfallParticle& stepped, const TSnowfallParticle& plain)
{
    if (stepped.dead == plain.dead && SameBits(stepped.renderPosition, plain.renderPosition) &&
        SameBits(stepped.transparency, plain.transparency) && SameBits(stepped.position, plain.position) &&
        SameBits(stepped.velocity, plain.velocity) && SameBits(stepped.angle, plain.angle) &&
        SameBits(stepped.age, plain.age))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "stepped at " << stepped.renderPosition << " alpha "
                                         << stepped.transparency << ", plainly at " << plain.renderPosition
                                         << " alpha " << plain.transparency;
}

TEST_F(CottageSnowfallTest, AStepGivesWhatThePlainStepGivesToTheLastBit)
{
    // A narrow box that many flakes cross, with drift, a falling speed and a pull.
    m_Tuning.SetParameter("Snowfall.WindowWidth", 700.0f);
    m_Tuning.SetParameter("Snowfall.EmitterAreaRadius", 900.0f);
    m_Tuning.SetParameter("Snowfall.ParticleNoiseMoveStrength_x", 35.0f);
    m_Tuning.SetParameter("Snowfall.ParticleNoiseMoveStrength_y", 20.0f);
    m_Tuning.SetParameter("Snowfall.ParticleNoiseMoveFrequency", 0.7f);
    m_Tuning.SetParameter("Snowfall.ParticleMoveSpeedFrom", 150.0f);
    m_Tuning.SetParameter("Snowfall.ParticleMoveSpeedTo", 400.0f);
    m_Tuning.SetParameter("Snowfall.ParticleLifeTimeFrom", 3.0f);
    m_Tuning.SetParameter("Snowfall.ParticleLifeTimeTo", 9.0f);
    m_Tuning.SetParameter("Snowfall.NumParticlePerSecond", 2000.0f);
    Cottage3D::SnowfallAcceleration() = Ogre::Vector3(3.5f, -1.25f, -20.0f);
    m_System.WarmUp(30, 0.1f);
    m_Tuning.SetParameter("Snowfall.NumParticlePerSecond", 0.0f);
    ASSERT_GT(Flakes().size(), 5000u);

    std::vector<PlainFlake> plain;
    for (const TSnowfallParticle& flake : Flakes())
        plain.push_back(PlainFlake{flake});
    // The list around the origin, then each flake on its own around a centre that moves far away.
    for (int i = 0; i < 40; ++i)
    {
        m_System.collection->Update(0.0375f);
        for (size_t k = 0; k < plain.size(); ++k)
        {
            // The dead too take their step, unseen, until a birth takes their slot.
            plain[k].PlainStep(0.0375f, Ogre::Vector3::ZERO);
            ASSERT_TRUE(SameFlake(Flakes()[k], plain[k])) << "step " << i << ", flake " << k;
        }
    }
    for (int i = 0; i < 40; ++i)
    {
        const Ogre::Vector3 centre(i * 731.25f - 9000.0f, 40000.0f - i * i * 97.5f, 12.5f * i);
        for (size_t k = 0; k < plain.size(); ++k)
        {
            Step(Flakes()[k], 0.02f, centre);
            plain[k].PlainStep(0.02f, centre);
            ASSERT_TRUE(SameFlake(Flakes()[k], plain[k])) << "step " << i << ", flake " << k;
        }
    }
    EXPECT_LT(std::count_if(Flakes().begin(), Flakes().end(), [](const TSnowfallParticle& f) { return f.dead; }),
              static_cast<long>(Flakes().size()))
        << "live flakes were compared";
    Cottage3D::SnowfallAcceleration() = Ogre::Vector3::ZERO;
}

TEST(CottageSideRemainder, IsTheDividedRemainderToTheLastBit)
{
    const float sides[] = {5000.0f, 2500.0f, 700.0f, 3.0f, 0.1f, 1e-30f, -5000.0f, 0.0f,
                           std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()};
    std::vector<float> values = {0.0f, -0.0f, 1e6f, -1e6f, 1e30f, -3e38f, 1e-40f,
                                 std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()};
    SharedRandom().seed(3);
    for (int i = 0; i < 20000; ++i)
        values.push_back(RandomFloat(-1.0f, 1.0f) * std::pow(10.0f, RandomFloat(-3.0f, 12.0f)));
    for (const float side : sides)
    {
        const Cottage3D::SideRemainder remainder(side);
        for (const float value : values)
        {
            // Whole multiples of the side and their neighbours, where a product may round across.
            const float multiple = std::round(value) * side;
            for (const float x : {value, multiple, std::nextafter(multiple, 0.0f), std::nextafter(multiple, 1e38f)})
            {
                const double divided = x - std::trunc(static_cast<double>(x) / side) * side;
                ASSERT_TRUE(SameBits(static_cast<float>(divided), remainder(x))) << x << " by " << side;
            }
        }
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

TEST(CottageFlakeSight, AFlakeShowsUnlessItsQuadLiesWhollyBehindTheCamera)
{
    // A camera at the origin looking down -Z.
    const Cottage3D::FlakeSight sight(Ogre::Vector3::ZERO, Ogre::Vector3::NEGATIVE_UNIT_Z);
    const struct
    {
        Ogre::Vector3 centre;
        float size;
        bool shows;
        const char* what;
    } cases[] = {
        {{0.0f, 0.0f, -10.0f}, 1.0f, true, "straight ahead"},
        {{0.0f, 0.0f, 10.0f}, 1.0f, false, "behind the camera"},
        {{0.0f, 0.0f, 1.5f}, 1.0f, true, "behind, but within its half diagonal and the margin"},
        {{0.0f, 0.0f, 1.8f}, 1.0f, false, "behind by more than its half diagonal and the margin"},
        {{0.0f, 0.0f, 14.0f}, 20.0f, true, "a large flake whose corner reaches round"},
        {{0.0f, 30.0f, -10.0f}, 1.0f, true, "above the view: the projection is not asked"},
        {{100.0f, 0.0f, -10.0f}, 1.0f, true, "beside the view: the projection is not asked"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.shows, sight.MayShow(c.centre, c.size)) << c.what;
    const Cottage3D::FlakeSight anywhere(nullptr);
    EXPECT_TRUE(anywhere.MayShow(Ogre::Vector3(0.0f, 0.0f, 10.0f), 1.0f)) << "without a camera every flake shows";
}
}
