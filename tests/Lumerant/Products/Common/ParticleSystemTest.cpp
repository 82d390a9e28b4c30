#include <Common/Particles/CParticleSystem.h>
#include <Common/Particles/ParticleEmission.h>
#include <Common/Particles/TWindowParticle.h>

#include <HeadlessSceneRoot.h>
#include <LogCapture.h>
#include <RandomGenerators.h>

#include <OgreEntity.h>
#include <OgreMeshManager.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubMesh.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <vector>

namespace
{
using WindowParticles = CParticleSystem<TWindowParticle>;

// Every index of the particle mesh.
std::vector<uint32_t> Indices(const Ogre::MeshPtr& mesh)
{
    const Ogre::HardwareIndexBufferSharedPtr& buffer = mesh->getSubMesh(0)->indexData->indexBuffer;
    std::vector<uint32_t> indices(buffer->getNumIndexes());
    const void* data = buffer->lock(Ogre::HardwareBuffer::HBL_READ_ONLY);
    for (size_t i = 0; i < indices.size(); ++i)
        indices[i] = buffer->getType() == Ogre::HardwareIndexBuffer::IT_32BIT
                         ? static_cast<const uint32_t*>(data)[i]
                         : static_cast<const uint16_t*>(data)[i];
    buffer->unlock();
    return indices;
}

// The births of each update of dt seconds, the interval starting at 0.
std::vector<int> Births(float appearFrom, float appearTo, float dt, int updates)
{
    float accumulated = 0.0f;
    float interval = 0.0f;
    std::vector<int> births;
    for (int i = 0; i < updates; ++i)
        births.push_back(ParticleEmission::Count(accumulated, interval, dt, appearFrom, appearTo, 1000));
    return births;
}
}

TEST(ParticleEmissionTest, BirthsFollowTheAppearTimesAndTheLeftOverTimeIsDropped)
{
    // The first update meets the interval of 0 and draws the first real one.
    EXPECT_EQ((std::vector<int>{2, 0, 0, 0, 0, 0, 1, 0}), Births(0.5f, 0.5f, 0.1f, 8));
    EXPECT_EQ((std::vector<int>{4, 3, 3}), Births(0.1f, 0.1f, 0.25f, 3));

    float accumulated = 0.0f;
    float interval = 0.1f;
    EXPECT_EQ(0, ParticleEmission::Count(accumulated, interval, 0.05f, 0.1f, 0.1f, 1000));
    EXPECT_FLOAT_EQ(0.05f, accumulated);
    EXPECT_EQ(1, ParticleEmission::Count(accumulated, interval, 0.06f, 0.1f, 0.1f, 1000));
    EXPECT_EQ(0.0f, accumulated);
}

TEST(ParticleEmissionTest, AppearTimesOfZeroEndAtTheLimit)
{
    const std::vector<int> births = Births(0.0f, 0.0f, 1.0f, 2);
    EXPECT_EQ((std::vector<int>{1000, 1000}), births);
}

TEST(ParticleEmissionTest, FixedStepsKeepTheRestForTheNextCall)
{
    struct Case
    {
        std::vector<float> calls;
        float step;
        std::vector<long> steps;
        float rest;
    };
    const Case cases[] = {
        {{0.07f}, 0.03f, {2}, 0.01f},
        {{0.01f, 0.01f, 0.01f}, 0.03f, {0, 0, 1}, 0.0f},
        {{0.025f}, 0.01f, {2}, 0.005f},
        {{0.0f}, 0.01f, {0}, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::PrintToString(c.calls));
        float accumulated = 0.0f;
        std::vector<long> steps;
        for (float dt : c.calls)
            steps.push_back(ParticleEmission::TakeSteps(accumulated, dt, c.step));
        EXPECT_EQ(c.steps, steps);
        EXPECT_NEAR(c.rest, accumulated, 1e-6f);
    }
}

class ParticleSystemTest : public ::testing::Test
{
protected:
    HeadlessSceneRoot m_Root;
};

TEST_F(ParticleSystemTest, TheGeometryDrawsTwoTrianglesPerQuadAndGoesWhole)
{
    Ogre::SceneManager* manager = m_Root.GetSceneManager();
    CParticleRenderer renderer;
    renderer.CreateGeometry(manager, "BaseWhite");
    Ogre::Entity* entity = renderer.GetEntity();
    ASSERT_TRUE(entity);
    EXPECT_EQ(0, entity->getName().rfind("Particles", 0));
    EXPECT_EQ(80, entity->getRenderQueueGroup());
    EXPECT_EQ(manager->getRootSceneNode(), entity->getParentSceneNode());
    const std::vector<uint32_t> indices = Indices(renderer.GetMesh());
    ASSERT_EQ(30000u, indices.size());
    EXPECT_EQ((std::vector<uint32_t>{0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4}),
              std::vector<uint32_t>(indices.begin(), indices.begin() + 12));
    EXPECT_EQ(19996u, indices[29999]);
    EXPECT_EQ(0u, renderer.GetMesh()->getSubMesh(0)->indexData->indexCount);

    // Past 16 bits the indices widen instead of wrapping round.
    const std::string name = renderer.GetMesh()->getName();
    renderer.CreateGeometry(manager, "BaseWhite", 20000, 60);
    EXPECT_FALSE(Ogre::MeshManager::getSingleton().resourceExists(name, "General"));
    EXPECT_EQ(60, renderer.GetEntity()->getRenderQueueGroup());
    EXPECT_EQ(79996u, Indices(renderer.GetMesh())[119999]);

    renderer.DestroyGeometry();
    EXPECT_FALSE(renderer.GetEntity());
    EXPECT_FALSE(manager->hasEntity(name));
    EXPECT_TRUE(manager->getMovableObjects("Entity").empty());
    renderer.DestroyGeometry();
}

TEST_F(ParticleSystemTest, MoreLiveParticlesThanTheMeshHoldsDrawItsRoom)
{
    LogCapture log;
    CParticleRenderer renderer;
    renderer.CreateGeometry(m_Root.GetSceneManager(), "BaseWhite");
    std::deque<CParticleRenderer::Particle> particles(6000);
    for (CParticleRenderer::Particle& particle : particles)
        renderer.Add(&particle);
    renderer.FillVertexBuffer();
    const Ogre::SubMesh* subMesh = renderer.GetMesh()->getSubMesh(0);
    EXPECT_EQ(20000u, subMesh->vertexData->vertexCount);
    EXPECT_EQ(30000u, subMesh->indexData->indexCount);
    EXPECT_TRUE(log.Contains("6000 particles, room for 5000"));
}

TEST_F(ParticleSystemTest, TheDeadLeaveBothListsAndEmissionWaitsForItsTime)
{
    WindowParticles system;
    system.options.appearTimeFrom = system.options.appearTimeTo = 0.5f;
    system.options.lifeTimeFrom = system.options.lifeTimeTo = 0.25f;
    std::vector<size_t> alive;
    for (int frame = 0; frame < 8; ++frame)
    {
        system.Update(0.1f);
        system.RemoveDead();
        alive.push_back(system.particles.size());
    }
    // Two born in the first frame die in the third; one more in the seventh.
    EXPECT_EQ((std::vector<size_t>{2, 2, 0, 0, 0, 0, 1, 1}), alive);
    EXPECT_EQ(1u, system.renderer.GetRenderList().size());

    system.paused = true;
    for (int frame = 0; frame < 10; ++frame)
        system.Update(0.1f);
    system.RemoveDead();
    EXPECT_TRUE(system.particles.empty());
}

TEST_F(ParticleSystemTest, TheDiscEmitterLaunchesAlongItsAxisWithoutDispersion)
{
    Ogre::SceneNode* node = m_Root.GetSceneManager()->getRootSceneNode()->createChildSceneNode(
        Ogre::Vector3(100.0f, 200.0f, 300.0f));
    WindowParticles system;
    system.emitter.node = node;
    system.emitter.direction = Ogre::Vector3(0.0f, 0.0f, -1.0f);
    system.emitter.areaRadius = 50.0f;
    system.options.appearTimeFrom = system.options.appearTimeTo = 0.01f;
    system.Update(0.1f);
    ASSERT_FALSE(system.particles.empty());
    for (const TWindowParticle& particle : system.particles)
    {
        EXPECT_FLOAT_EQ(0.0f, particle.velocity.x);
        EXPECT_FLOAT_EQ(0.0f, particle.velocity.y);
        EXPECT_LT(particle.velocity.z, 0.0f);
        const Ogre::Vector3 offset = particle.place - particle.velocity * 0.1f - node->getPosition();
        EXPECT_LE(Ogre::Vector2(offset.x, offset.y).length(), 50.0f + 1e-3f);
    }
}

TEST_F(ParticleSystemTest, WindowParticlesWrapRoundTheCameraAndFadeAtItsFaces)
{
    TParticleOptions options;
    options.windowWidth = 4000.0f;
    options.maxTransparence = 1.0f;
    struct Case
    {
        Ogre::Vector3 place;
        Ogre::Vector3 drawn;
        float alpha;
    };
    // The cube runs from -2000 to 2000 round the camera at the origin.
    const Case cases[] = {
        {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 1.0f},
        {{2500.0f, 0.0f, 0.0f}, {-1500.0f, 0.0f, 0.0f}, 0.5f},
        {{0.0f, -1900.0f, 0.0f}, {0.0f, -1900.0f, 0.0f}, 0.1f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::PrintToString(c.place));
        TWindowParticle particle;
        particle.options = &options;
        particle.place = c.place;
        particle.lifetime = 100.0f;
        particle.age = 10.0f;
        particle.Update(0.0f, nullptr);
        EXPECT_NEAR(c.drawn.x, particle.position.x, 1e-2f);
        EXPECT_NEAR(c.drawn.y, particle.position.y, 1e-2f);
        EXPECT_NEAR(c.alpha, particle.alpha, 1e-4f);
    }
}
