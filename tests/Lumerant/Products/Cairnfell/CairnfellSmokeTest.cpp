// The valley's smoke without a scene: where and how fast puffs start, how
// often they come, the bursts, wind and spin, the atlas cells, the defaults
// a values file leaves alone, and appear times of 0.
#include "Cairnfell/Smoke/CParticleSystem.h"
#include "Cairnfell/Smoke/SharedSmokeState.h"

#include <CGlobalTimer.h>
#include <RandomGenerators.h>
#include <TuningControl.h>

#include <OgreTimer.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

using SmokeSystem = Cairnfell3D::Smoke::CParticleSystem;
using Cairnfell3D::Smoke::CSmokeParticle;

namespace
{
class SmokeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SharedRandom().seed(7);
        Cairnfell3D::Smoke::SharedState() = {};
        m_Smoke.AddParametersToTuningControl("Smoke", &m_Tuning);
    }

    // The births of each of steps steps: the puffs one step old after it.
    std::vector<size_t> BirthsPerStep(int steps)
    {
        std::vector<size_t> births;
        for (int i = 0; i < steps; ++i)
        {
            m_Smoke.Step();
            births.push_back(std::count_if(m_Smoke.particles.begin(), m_Smoke.particles.end(),
                                           [](const CSmokeParticle& puff) { return puff.age < 0.015f; }));
        }
        return births;
    }

    TuningControl m_Tuning;
    SmokeSystem m_Smoke;
};
}

TEST_F(SmokeTest, OptionsTheValuesLackKeepTheirDefaults)
{
    EXPECT_FLOAT_EQ(2.0f, m_Smoke.options.lifeTimeFrom);
    EXPECT_FLOAT_EQ(0.3f, m_Smoke.options.airDragCoefficient);
    EXPECT_FLOAT_EQ(0.02f, m_Smoke.options.appearTimeTo);
    EXPECT_FLOAT_EQ(5.0f, m_Smoke.options.moveSpeedTo);
    EXPECT_FLOAT_EQ(-2.0f, m_Smoke.options.angleSpeedFrom);
    EXPECT_EQ(Ogre::Vector3::UNIT_SCALE, m_Smoke.emitter.color);

    m_Tuning.SetParameter("Smoke.ParticleMoveSpeedTo", 9.0f);
    m_Tuning.SetParameter("Smoke.Emitter.Color.g", 0.5f);
    EXPECT_FLOAT_EQ(9.0f, m_Smoke.options.moveSpeedTo);
    EXPECT_EQ(Ogre::Vector3(1.0f, 0.5f, 1.0f), m_Smoke.emitter.color);
}

TEST_F(SmokeTest, ADefaultEmitterStartsAtItsNodeAndRisesAtTwoToFiveUnitsASecond)
{
    for (int i = 0; i < 50; ++i)
        m_Smoke.Step();
    ASSERT_FALSE(m_Smoke.particles.empty());
    for (const CSmokeParticle& puff : m_Smoke.particles)
    {
        EXPECT_FLOAT_EQ(0.0f, puff.place.x);
        EXPECT_FLOAT_EQ(0.0f, puff.place.y);
        EXPECT_FLOAT_EQ(0.0f, puff.velocity.x);
        EXPECT_FLOAT_EQ(0.0f, puff.velocity.y);
        // Drag slows it a little every step; it never starts faster than 5.
        EXPECT_GT(puff.velocity.z, 1.0f);
        EXPECT_LE(puff.velocity.z, 5.0f);
        EXPECT_GT(puff.place.z, puff.age * 1.0f);
        EXPECT_LE(puff.place.z, puff.age * 5.0f);
    }
}

TEST_F(SmokeTest, EqualAppearTimesOfOneStepBirthOnePuffAStep)
{
    m_Tuning.SetParameter("Smoke.ParticleAppearTimeFrom", 0.01f);
    m_Tuning.SetParameter("Smoke.ParticleAppearTimeTo", 0.01f);
    const std::vector<size_t> births = BirthsPerStep(100);
    // The first step has no interval yet and births one more.
    EXPECT_EQ(2u, births.front());
    for (size_t i = 1; i < births.size(); ++i)
        EXPECT_EQ(1u, births[i]) << "step " << i;
}

TEST_F(SmokeTest, AppearTimesOfZeroEndAndNeverPassTheMeshsRoom)
{
    m_Tuning.SetParameter("Smoke.ParticleAppearTimeFrom", 0.0f);
    m_Tuning.SetParameter("Smoke.ParticleAppearTimeTo", 0.0f);
    m_Tuning.SetParameter("Smoke.ParticleLifeTimeFrom", 100.0f);
    m_Tuning.SetParameter("Smoke.ParticleLifeTimeTo", 100.0f);
    m_Smoke.Step();
    m_Smoke.Step();
    EXPECT_EQ(Cairnfell3D::Smoke::CSmokeParticleRenderer::kMaxParticles, m_Smoke.particles.size());
}

TEST_F(SmokeTest, BurstsPauseByTheEngineClockSoWarmUpStepsStillEmit)
{
    Ogre::Timer timer;
    CGlobalTimer clock(&timer);
    clock.fixedStep = 0.25f;
    m_Tuning.SetParameter("Smoke.Emitter.ActiveTime", 1.0f);
    m_Tuning.SetParameter("Smoke.Emitter.InactiveTime", 1.0f);
    m_Tuning.SetParameter("Smoke.ParticleAppearTimeFrom", 0.01f);
    m_Tuning.SetParameter("Smoke.ParticleAppearTimeTo", 0.01f);

    // All within one frame: the phase clock stands, every step emits.
    const std::vector<size_t> warmUp = BirthsPerStep(100);
    for (size_t births : warmUp)
        EXPECT_GT(births, 0u);

    // Frames of 0.25 s: the first frame the clock moves in pauses; a phase
    // ends once its time has passed 0, in the fifth frame after.
    std::vector<bool> smoking;
    for (int frame = 0; frame < 10; ++frame)
    {
        clock.Update();
        size_t births = 0;
        for (size_t b : BirthsPerStep(25))
            births += b;
        smoking.push_back(births > 0);
    }
    EXPECT_EQ((std::vector<bool>{false, false, false, false, false, true, true, true, true, true}), smoking);
}

TEST_F(SmokeTest, WindSlowerThanAPuffsIsTakenAtOnceAndAFasterOneIsReachedByTheAcceleration)
{
    m_Tuning.SetParameter("Smoke.ParticleWindDirectionX", 1.0f);
    m_Tuning.SetParameter("Smoke.ParticleWindSpeed", 10.0f);
    m_Tuning.SetParameter("Smoke.ParticleAcceleration", 100.0f);
    m_Smoke.Step();
    CSmokeParticle& puff = m_Smoke.particles.front();
    EXPECT_FLOAT_EQ(1.0f, puff.windSpeed);
    for (int i = 0; i < 20; ++i)
        m_Smoke.Step();
    EXPECT_FLOAT_EQ(10.0f, puff.windSpeed);

    m_Tuning.SetParameter("Smoke.ParticleWindSpeed", 2.0f);
    m_Smoke.Step();
    EXPECT_FLOAT_EQ(2.0f, puff.windSpeed);
}

TEST_F(SmokeTest, AngleAccelerationSpeedsTheSpinUpOrRunsItDownToAStop)
{
    const struct
    {
        float acceleration;
        float after;
    } cases[] = {{-20.0f, 0.0f}, {1.0f, 1.5f + 0.5f}};
    for (const auto& expected : cases)
    {
        TuningControl tuning;
        SmokeSystem smoke;
        tuning.SetParameter("Smoke.ParticleAngleSpeedFrom", 1.5f);
        tuning.SetParameter("Smoke.ParticleAngleSpeedTo", 1.5f);
        tuning.SetParameter("Smoke.ParticleLifeTimeFrom", 10.0f);
        tuning.SetParameter("Smoke.ParticleLifeTimeTo", 10.0f);
        tuning.SetParameter("Smoke.ParticleAngleAcceleration", expected.acceleration);
        smoke.AddParametersToTuningControl("Smoke", &tuning);
        smoke.Step();
        CSmokeParticle& puff = smoke.particles.front();
        for (int i = 1; i < 50; ++i)
            smoke.Step();
        EXPECT_NEAR(expected.after, puff.angleSpeed, 1e-3f) << expected.acceleration;
        const float angle = puff.angle;
        smoke.Step();
        if (expected.acceleration < 0.0f)
        {
            EXPECT_FLOAT_EQ(angle, puff.angle);
        }
    }
}

TEST_F(SmokeTest, PuffsShowEveryCellOfTheAtlasAndNoOther)
{
    std::set<int> cells;
    for (int i = 0; i < 200; ++i)
    {
        m_Smoke.Step();
        cells.insert(m_Smoke.particles.back().cell);
    }
    EXPECT_EQ((std::set<int>{0, 1, 2, 3}), cells);
}

TEST_F(SmokeTest, ClearingTheBurstTimesInAPauseLetsTheSmokeRunOn)
{
    Ogre::Timer timer;
    CGlobalTimer clock(&timer);
    clock.fixedStep = 0.25f;
    m_Tuning.SetParameter("Smoke.ParticleAppearTimeFrom", 0.01f);
    m_Tuning.SetParameter("Smoke.ParticleAppearTimeTo", 0.01f);
    m_Tuning.SetParameter("Smoke.Emitter.ActiveTime", 1.0f);
    m_Tuning.SetParameter("Smoke.Emitter.InactiveTime", 10.0f);
    BirthsPerStep(1);
    clock.Update();
    EXPECT_EQ(0u, BirthsPerStep(1).front());
    ASSERT_TRUE(m_Smoke.emitter.inactive);

    m_Tuning.SetParameter("Smoke.Emitter.InactiveTime", 0.0f);
    EXPECT_EQ(1u, BirthsPerStep(1).front());
}
