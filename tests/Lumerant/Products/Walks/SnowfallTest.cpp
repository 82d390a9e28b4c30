// The frosty walk's falling snow without a scene: when flakes are born, where
// they start and fly, how they wrap round the camera's cube and fade at its
// faces, and the one mesh that draws them.
#include "Walks/Hoarwend/CSnowfallParticleSystem.h"

#include "Common/Random/FastTables.h"

#include <HeadlessSceneRoot.h>
#include <RandomGenerators.h>
#include <TuningControl.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgreMesh.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubMesh.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
using Walks::CSnowfallParticleSystem;

class SnowfallTest : public ::testing::Test
{
protected:
    SnowfallTest()
    {
        SharedRandom().seed(3);
        m_Node = Manager()->getRootSceneNode()->createChildSceneNode(Ogre::Vector3(100.0f, 200.0f, 1500.0f));
    }

    Ogre::SceneManager* Manager() const { return m_Root.GetSceneManager(); }

    // A system falling from the test's node, its options linked under "Snow"
    // from the values given (every other value 0).
    void SetUp(CSnowfallParticleSystem& snow, const std::vector<std::pair<std::string, float>>& values)
    {
        for (const auto& [name, value] : values)
            m_Tuning.SetParameter("Snow." + name, value);
        snow.sceneManager = Manager();
        snow.rendererEnabled = true;
        snow.emitter.direction = Ogre::Vector3(0.0f, 0.0f, -1.0f);
        snow.emitter.node = m_Node;
        snow.AddParametersToTuningControl("Snow", &m_Tuning);
    }

    HeadlessSceneRoot m_Root;
    TuningControl m_Tuning;
    Ogre::SceneNode* m_Node = nullptr;
};

const std::vector<std::pair<std::string, float>> kLongLived = {
    {"ParticleLifeTimeFrom", 100.0f}, {"ParticleLifeTimeTo", 100.0f}, {"ParticleMoveSpeedFrom", 50.0f},
    {"ParticleMoveSpeedTo", 80.0f},   {"ParticleMaxTransparence", 1.0f}, {"WindowWidth", 3000.0f},
    {"ParticleStartTransparenceTime", 0.5f}, {"ParticleEndTransparenceTime", 0.5f}};
}

TEST_F(SnowfallTest, FlakesAreBornAsTheAppearTimesSay)
{
    struct Case
    {
        const char* what;
        float appearFrom, appearTo, dt;
        int frames;
        std::vector<size_t> born;
    };
    const Case cases[] = {
        // A fresh system (interval 0) emits at once; the next comes in the sixth frame after.
        {"0.5 s in 0.1 s frames", 0.5f, 0.5f, 0.1f, 8, {2, 0, 0, 0, 0, 0, 1, 0}},
        {"one frame longer than the interval", 0.2f, 0.2f, 0.7f, 2, {5, 4}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CSnowfallParticleSystem snow;
        SetUp(snow, kLongLived);
        snow.options.appearTimeFrom = c.appearFrom;
        snow.options.appearTimeTo = c.appearTo;
        std::vector<size_t> born;
        for (int frame = 0; frame < c.frames; ++frame)
        {
            const size_t before = snow.particles.size();
            snow.Update(c.dt);
            born.push_back(snow.particles.size() - before);
            if (born.back() > 0)
            {
                EXPECT_EQ(0.0f, snow.emitter.accumulated) << "the accumulator restarts after an emission";
            }
        }
        EXPECT_EQ(c.born, born);
    }
}

TEST_F(SnowfallTest, FlakesStartOnTheDiscAndFlyAlongTheDirectionWithoutDispersion)
{
    for (float radius : {0.0f, 400.0f})
    {
        SCOPED_TRACE(radius);
        CSnowfallParticleSystem snow;
        SetUp(snow, kLongLived);
        snow.emitter.areaRadius = radius;
        snow.emitter.dispersionRadius = 0.0f;
        snow.options.appearTimeFrom = snow.options.appearTimeTo = 0.01f;
        snow.Update(0.5f);
        ASSERT_GT(snow.particles.size(), 10u);
        float farthest = 0.0f;
        for (const TWindowParticle& flake : snow.particles)
        {
            EXPECT_EQ(0.0f, flake.velocity.x);
            EXPECT_EQ(0.0f, flake.velocity.y);
            EXPECT_LT(flake.velocity.z, -49.0f);
            const Ogre::Vector3 offset = flake.place - m_Node->getPosition();
            farthest = std::max(farthest, Ogre::Vector2(offset.x, offset.y).length());
        }
        if (radius == 0.0f)
            EXPECT_EQ(0.0f, farthest) << "every flake starts at the node";
        else
            EXPECT_GT(farthest, 100.0f);
        EXPECT_LE(farthest, radius + 1e-3f);
    }
}

TEST_F(SnowfallTest, FlakesWrapRoundTheCameraAndFadeWithin1000UnitsOfTheFaces)
{
    Ogre::Camera* camera = Manager()->createCamera("Eye");
    Manager()->getRootSceneNode()->createChildSceneNode(Ogre::Vector3(0.0f, 0.0f, 100.0f))->attachObject(camera);
    struct Case
    {
        float width;
        float x;       // the flake's place along x (y 0, z at the camera)
        float drawnX;  // where it shows
        float alpha;
    };
    // The cube of 4000 runs from -2000 to 2000 along x round the camera.
    const Case cases[] = {
        {4000.0f, 0.0f, 0.0f, 1.0f},
        {4000.0f, 1000.0f, 1000.0f, 1.0f},    // 1000 units inside the face: full strength
        {4000.0f, 1500.0f, 1500.0f, 0.5f},    // 500 units inside
        {4000.0f, 1999.0f, 1999.0f, 0.001f},  // at the face
        {4000.0f, 2100.0f, -1900.0f, 0.1f},   // through the face, back in on the opposite one
        {1000.0f, 0.0f, 0.0f, 0.25f},         // a cube of 1000 never reaches full strength
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "width " << c.width << " at " << c.x);
        CSnowfallParticleSystem snow;
        SetUp(snow, kLongLived);
        snow.options.windowWidth = c.width;
        snow.camera = camera;
        TWindowParticle& flake = snow.particles.emplace_back();
        flake.Born(snow.options);
        flake.age = 10.0f;
        flake.place = Ogre::Vector3(c.x, 0.0f, 100.0f);
        flake.Update(0.0f, camera);
        EXPECT_NEAR(c.drawnX, flake.position.x, 0.01f);
        EXPECT_NEAR(100.0f, flake.position.z, 0.01f);
        EXPECT_NEAR(c.alpha, flake.alpha, 1e-3f);
    }
}

TEST_F(SnowfallTest, TheVerticalSwayStrengthChangesNothing)
{
    // The noise table draws from the shared generator when first used: before both runs.
    FastNoise1D(0.0f);
    std::vector<std::vector<Ogre::Vector3>> drawn;
    for (float strengthZ : {0.0f, 500.0f})
    {
        SharedRandom().seed(11);
        CSnowfallParticleSystem snow;
        SetUp(snow, {{"ParticleNoiseMoveStrength_x", 40.0f}, {"ParticleNoiseMoveStrength_z", strengthZ},
                     {"ParticleNoiseMoveFrequency", 0.5f}, {"ParticleLifeTimeFrom", 100.0f},
                     {"ParticleLifeTimeTo", 100.0f}, {"ParticleAppearTimeFrom", 0.1f},
                     {"ParticleAppearTimeTo", 0.2f}, {"WindowWidth", 3000.0f}});
        EXPECT_EQ(strengthZ, snow.options.noiseMoveStrength.z);
        for (int frame = 0; frame < 30; ++frame)
            snow.Update(0.1f);
        drawn.emplace_back();
        for (const TWindowParticle& flake : snow.particles)
            drawn.back().push_back(flake.position);
    }
    ASSERT_FALSE(drawn[0].empty());
    EXPECT_EQ(drawn[0], drawn[1]);
}

TEST_F(SnowfallTest, OneMeshDrawsTheLiveFlakesUpToItsRoomAndTheDeadAreForgotten)
{
    CSnowfallParticleSystem snow;
    SetUp(snow, {{"ParticleLifeTimeFrom", 1.0f}, {"ParticleLifeTimeTo", 3.0f}, {"ParticleAppearTimeFrom", 0.01f},
                 {"ParticleAppearTimeTo", 0.02f}, {"WindowWidth", 3000.0f}});
    Ogre::MaterialManager::getSingleton().create("Snow", "General");
    snow.rendererEnabled = false;
    snow.Update(0.5f);
    snow.Draw();
    EXPECT_FALSE(snow.renderer.GetEntity()) << "nothing drawn while the renderer is off";

    snow.rendererEnabled = true;
    for (int frame = 0; frame < 40; ++frame)
    {
        snow.Update(0.1f);
        snow.Draw();
    }
    Ogre::Entity* entity = snow.renderer.GetEntity();
    ASSERT_TRUE(entity);
    EXPECT_EQ(0u, entity->getName().rfind("Particles", 0));
    EXPECT_EQ(80, entity->getRenderQueueGroup());
    EXPECT_EQ("Snow", entity->getMesh()->getSubMesh(0)->getMaterialName());
    const Ogre::SubMesh* subMesh = entity->getMesh()->getSubMesh(0);
    size_t live = 0;
    for (const TWindowParticle& flake : snow.particles)
        live += flake.dead ? 0 : 1;
    EXPECT_EQ(live, snow.particles.size()) << "the dead left the list after the fill";
    EXPECT_EQ(4 * live, subMesh->vertexData->vertexCount);
    EXPECT_EQ(6 * live, subMesh->indexData->indexCount);

    // 10,001 live flakes: the mesh's 10,000 are drawn.
    snow.options.lifeTimeFrom = snow.options.lifeTimeTo = 1000.0f;
    snow.options.appearTimeFrom = snow.options.appearTimeTo = 1.0f;
    while (snow.particles.size() < CSnowfallParticleSystem::kMaxFlakes + 1)
    {
        TWindowParticle& flake = snow.particles.emplace_back();
        flake.Born(snow.options);
        snow.renderer.Add(&flake);
    }
    snow.Update(0.0f);
    snow.Draw();
    EXPECT_EQ(entity, snow.renderer.GetEntity());
    EXPECT_EQ(40000u, subMesh->vertexData->vertexCount);
    EXPECT_EQ(60000u, subMesh->indexData->indexCount);
}
