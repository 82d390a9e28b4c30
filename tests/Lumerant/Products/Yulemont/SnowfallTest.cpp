// The village snowfall on its own: the fixed step, emission, motion, room
// and the keys it registers.
#include "Yulemont/Snowfall/CSnowfallParticleSystem.h"

#include <RandomGenerators.h>
#include <TestRerun.h>
#include <TuningControl.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
using Yulemont3D::CSnowfallParticleSystem;
using Yulemont3D::TSnowfallParticle;

size_t LiveCount(const CSnowfallParticleSystem& snow)
{
    const auto& particles = snow.GetParticles();
    return static_cast<size_t>(std::count_if(particles.begin(), particles.end(),
                                             [](const TSnowfallParticle& particle) { return !particle.dead; }));
}

// Flakes every 0.02 s falling straight down from the origin's disk.
void EverySecondHundredth(CSnowfallParticleSystem& snow)
{
    snow.options.appearTimeFrom = 0.02f;
    snow.options.appearTimeTo = 0.02f;
    snow.options.lifeTimeFrom = 10.0f;
    snow.options.lifeTimeTo = 15.0f;
    snow.emitter.direction = Ogre::Vector3(0.0f, 0.0f, -1.0f);
}
}

TEST(YulemontSnowfallTest, ShortFramesGatherIntoOneFixedStepAndKeepTheRest)
{
    // The remainder is one for the process.
    if (TestRerun::InANewProcess())
        return;
    CSnowfallParticleSystem snow;
    EverySecondHundredth(snow);
    EXPECT_EQ(0, snow.Update(0.02f));
    EXPECT_TRUE(snow.GetParticles().empty());
    EXPECT_EQ(1, snow.Update(0.02f));
    EXPECT_NEAR(0.01f, CSnowfallParticleSystem::StepRemainder(), 1e-4f);
    EXPECT_EQ(3u, snow.GetParticles().size());
    // A long frame runs several steps; a new snowfall goes on from the remainder.
    CSnowfallParticleSystem again;
    EverySecondHundredth(again);
    EXPECT_EQ(3, again.Update(0.08f));
    EXPECT_NEAR(0.0f, CSnowfallParticleSystem::StepRemainder(), 1e-4f);
}

TEST(YulemontSnowfallTest, EvenIntervalsBringThreeFlakesFirstThenTwoPerStep)
{
    CSnowfallParticleSystem snow;
    EverySecondHundredth(snow);
    const size_t expected[] = {3, 5, 7, 9};
    for (size_t count : expected)
    {
        snow.Step(CSnowfallParticleSystem::kStep);
        EXPECT_EQ(count, LiveCount(snow));
    }
}

TEST(YulemontSnowfallTest, WithoutDispersionFlakesFallStraightDownFromTheDisk)
{
    SharedRandom().seed(7);
    CSnowfallParticleSystem snow;
    EverySecondHundredth(snow);
    snow.emitter.dispersionRadius = 0.0f;
    snow.emitter.areaRadius = 500.0f;
    snow.options.moveSpeedFrom = 100.0f;
    snow.options.moveSpeedTo = 200.0f;
    for (int i = 0; i < 20; ++i)
        snow.Step(CSnowfallParticleSystem::kStep);
    ASSERT_GT(LiveCount(snow), 30u);
    for (const TSnowfallParticle& flake : snow.GetParticles())
    {
        EXPECT_FLOAT_EQ(0.0f, flake.velocity.x);
        EXPECT_FLOAT_EQ(0.0f, flake.velocity.y);
        EXPECT_LT(flake.velocity.z, 0.0f);
        EXPECT_LE(Ogre::Vector2(flake.position.x, flake.position.y).length(), 500.0f + 1e-2f);
    }
}

TEST(YulemontSnowfallTest, AStepFallsByGravitySlowedByTheAirAndTurns)
{
    CSnowfallParticleSystem snow;
    EverySecondHundredth(snow);
    snow.options.gravity = -10.0f;
    snow.options.airDragCoefficient = 0.5f;
    snow.Step(CSnowfallParticleSystem::kStep);
    TSnowfallParticle flake = snow.GetParticles().front();
    const Ogre::Vector3 before = flake.position;
    const Ogre::Vector3 velocity = flake.velocity;
    const float angle = flake.angle;
    flake.Update(0.1f);
    const Ogre::Vector3 expected = Ogre::Vector3(velocity.x, velocity.y, velocity.z - 1.0f) * 0.95f;
    EXPECT_NEAR(expected.z, flake.velocity.z, 1e-3f);
    EXPECT_NEAR(expected.x, flake.velocity.x, 1e-3f);
    EXPECT_NEAR((before + expected * 0.1f).z, flake.position.z, 1e-3f);
    EXPECT_EQ(flake.position, flake.renderPosition);
    EXPECT_NEAR(angle + 0.1f * flake.angleSpeed, flake.angle, 1e-5f);
}

TEST(YulemontSnowfallTest, TheListNeverHoldsMoreFlakesThanTheMeshHasRoomFor)
{
    CSnowfallParticleSystem snow;
    snow.options.appearTimeFrom = 0.0f;
    snow.options.appearTimeTo = 0.0f;
    snow.options.lifeTimeFrom = 100.0f;
    snow.options.lifeTimeTo = 100.0f;
    for (int i = 0; i < 3; ++i)
    {
        snow.Step(CSnowfallParticleSystem::kStep);
        EXPECT_LE(snow.GetParticles().size(), Yulemont3D::CSnowfallParticleRenderer::kQuads);
    }
    EXPECT_EQ(Yulemont3D::CSnowfallParticleRenderer::kQuads, LiveCount(snow));
}

TEST(YulemontSnowfallTest, KeysAreCreatedWithTheVillageDefaults)
{
    TuningControl tuning;
    CSnowfallParticleSystem snow;
    snow.AddToTuningControl("Snowfall", &tuning);
    EXPECT_FLOAT_EQ(10.0f, snow.options.lifeTimeFrom);
    EXPECT_FLOAT_EQ(0.05f, snow.options.appearTimeTo);
    EXPECT_FLOAT_EQ(-9.8f, snow.options.gravity);
    EXPECT_FLOAT_EQ(0.0f, snow.options.airDragCoefficient);
    EXPECT_FLOAT_EQ(1000.0f, snow.emitter.areaRadius);
    EXPECT_FLOAT_EQ(0.0f, snow.emitter.dispersionRadius);
    EXPECT_EQ(1u, snow.renderer.atlas.across);
    EXPECT_FLOAT_EQ(20000.0f, snow.renderer.tint.colourHeight1[3]);
    EXPECT_TRUE(tuning.HasParameter("Snowfall.ParticleNoiseMoveStrength_z"));
    EXPECT_TRUE(tuning.HasParameter("Snowfall.WindowWidth"));
    tuning.SetParameter("Snowfall.Gravity", -3.0f);
    EXPECT_FLOAT_EQ(-3.0f, snow.options.gravity);
}
