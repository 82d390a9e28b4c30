// The chimney smoke: one system stepped on its own (births, fading, launch,
// wind), and the two chimneys of the croft sharing their parameters.
#include "VantscroftScene.h"

#include "Vantscroft/Smoke/TSmokeSource.h"

#include <OgreEntity.h>
#include <OgreMesh.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubMesh.h>

#include <gtest/gtest.h>

#include <vector>

using Vantscroft3D::CSmokeParticle;
using Vantscroft3D::CSmokeParticleSystem;

namespace
{
// Puffs at the origin that live two seconds, fade in and out over half a
// second each and are born 0.01 s apart; no drag, no drift.
void Configure(Vantscroft3D::TParticleOptions& options)
{
    options.lifeTimeFrom = options.lifeTimeTo = 2.0f;
    options.appearTimeFrom = options.appearTimeTo = 0.01f;
    options.airDragCoefficient = 0.0f;
}

class SmokeSystemTest : public ::testing::Test
{
protected:
    void SetUp() override { Configure(m_System.options); }

    CSmokeParticleSystem m_System;
};
}

TEST_F(SmokeSystemTest, FourPuffsAtTheFirstFrameThenThreeAFrameTheRestDropped)
{
    m_System.Update(0.025f);
    EXPECT_EQ(4u, m_System.particles.size());
    for (int frame = 0; frame < 3; ++frame)
    {
        const size_t before = m_System.particles.size();
        m_System.Update(0.025f);
        EXPECT_EQ(before + 3, m_System.particles.size()) << "frame " << frame + 2;
    }
}

TEST_F(SmokeSystemTest, AlphaRisesOverHalfASecondHoldsAndFallsOverTheLastHalf)
{
    m_System.options.appearTimeFrom = m_System.options.appearTimeTo = 1000.0f;
    m_System.options.maxTransparence = 0.8f;
    const struct
    {
        float age;
        float alpha;
    } ages[] = {{0.25f, 0.4f}, {0.5f, 0.8f}, {1.0f, 0.8f}, {1.75f, 0.4f}};
    float age = 0.0f;
    for (const auto& at : ages)
    {
        const float dt = at.age - age;
        m_System.Update(dt);
        age = at.age;
        ASSERT_FALSE(m_System.particles.empty());
        for (const CSmokeParticle& puff : m_System.particles)
            EXPECT_NEAR(at.alpha, puff.alpha, 1e-4f) << "at " << at.age << " s";
    }
    m_System.Update(0.3f);
    m_System.RemoveDead();
    EXPECT_TRUE(m_System.particles.empty()) << "past its life a puff is gone in the same update";
    EXPECT_TRUE(m_System.renderer.GetRenderList().empty());
}

TEST_F(SmokeSystemTest, WithoutAreaOrDispersionEveryPuffRisesStraightFromTheNode)
{
    m_System.Update(0.05f);
    ASSERT_FALSE(m_System.particles.empty());
    for (const CSmokeParticle& puff : m_System.particles)
    {
        EXPECT_FLOAT_EQ(0.0f, puff.position.x);
        EXPECT_FLOAT_EQ(0.0f, puff.position.y);
        EXPECT_GT(puff.position.z, 0.0f);
        EXPECT_FLOAT_EQ(0.0f, puff.velocity.x);
        EXPECT_FLOAT_EQ(0.0f, puff.velocity.y);
    }
}

TEST_F(SmokeSystemTest, APuffPicksUpTheWindAtTheAccelerationAndNeverPassesIt)
{
    const struct
    {
        float acceleration;
        float windAfterTenthSecond;
    } cases[] = {{0.0f, 0.0f}, {20.0f, 2.0f}, {1000.0f, 10.0f}};
    for (const auto& entry : cases)
    {
        CSmokeParticleSystem system;
        Configure(system.options);
        system.options.windDirection = Ogre::Vector3(1, 0, 0);
        system.options.windSpeed = 10.0f;
        system.options.appearTimeFrom = system.options.appearTimeTo = 1000.0f;
        system.options.acceleration = entry.acceleration;
        system.Update(0.1f);
        ASSERT_FALSE(system.particles.empty());
        const CSmokeParticle& puff = system.particles.front();
        EXPECT_NEAR(entry.windAfterTenthSecond, puff.windSpeed, 1e-4f) << "acceleration " << entry.acceleration;
        if (entry.acceleration == 0.0f)
        {
            EXPECT_FLOAT_EQ(0.0f, puff.position.x) << "no wind, no drift";
        }
    }
}

TEST_F(SmokeSystemTest, AppearTimesOfZeroEndTheFrameWithAMeshFull)
{
    m_System.options.appearTimeFrom = m_System.options.appearTimeTo = 0.0f;
    m_System.Update(0.025f);
    EXPECT_EQ(Vantscroft3D::CSmokeParticleRenderer::kMaxParticles, m_System.particles.size());
}

TEST(VantscroftChimneysTest, BothChimneysShareEveryParameterAndStandStillWhileSmokeIsOff)
{
    auto croft = new Vantscroft();
    const std::unique_ptr<SceneHarness> harness = LoadCroft(croft);
    ASSERT_NE(nullptr, harness);
    const std::vector<Vantscroft3D::TSmokeSource>& sources = croft->GetSmoke().GetSources();
    ASSERT_EQ(2u, sources.size());
    harness->Frame(20);
    for (const Vantscroft3D::TSmokeSource& source : sources)
    {
        EXPECT_EQ("Smoke", source.prefix);
        ASSERT_NE(nullptr, source.system->renderer.GetEntity()) << "drawn once it has puffs";
        EXPECT_EQ(80, source.system->renderer.GetEntity()->getRenderQueueGroup());
        const Ogre::SubMesh* quads = source.system->renderer.GetMesh()->getSubMesh(0);
        EXPECT_EQ("Smoke", quads->getMaterialName());
        EXPECT_EQ(80000u, quads->vertexData->vertexBufferBinding->getBuffer(0)->getNumVertices());
    }

    croft->tuning.SetParameter("Smoke.Gravitation.z", -500.0f);
    EXPECT_EQ(Ogre::Vector3(0, 0, -500), croft->GetSmoke().GetGravitation());
    for (const Vantscroft3D::TSmokeSource& source : sources)
        EXPECT_EQ(&croft->GetSmoke().GetGravitation(), source.system->options.gravitation);

    croft->tuning.SetParameter("Smoke.Enable", 0.0f);
    std::vector<Ogre::Vector3> places;
    for (const Vantscroft3D::TSmokeSource& source : sources)
        places.push_back(source.system->particles.back().position);
    harness->Frame(10);
    for (size_t index = 0; index < sources.size(); ++index)
        EXPECT_EQ(places[index], sources[index].system->particles.back().position);
}
