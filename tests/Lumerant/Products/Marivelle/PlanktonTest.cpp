// The plankton on the kit: births by the appear times, ageing, the window
// round the camera, the drawn quads and what the mesh holds.
#include "OceanScene.h"

#include "Marivelle/Plankton/Plankton.h"

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgreMesh.h>
#include <OgreMeshManager.h>
#include <OgreSubEntity.h>
#include <OgreSubMesh.h>
#include <OgreTextureUnitState.h>

#include <gtest/gtest.h>

#include <cmath>

using namespace Marivelle3D;

namespace
{
class PlanktonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        scene = new UnitsScene();
        harness = LoadOceanScene(scene);
        ASSERT_TRUE(harness);
        SetValues(scene->tuning, {{"Plankton.ParticleLifeTimeFrom", 2.0f},
                                  {"Plankton.ParticleLifeTimeTo", 2.0f},
                                  {"Plankton.ParticleStartTransparenceTime", 0.5f},
                                  {"Plankton.ParticleEndTransparenceTime", 0.5f},
                                  {"Plankton.ParticleMaxTransparence", 1.0f},
                                  {"Plankton.ParticleAppearTimeFrom", 0.1f},
                                  {"Plankton.ParticleAppearTimeTo", 0.1f},
                                  {"Plankton.ParticleStartSizeFrom", 1.0f},
                                  {"Plankton.ParticleStartSizeTo", 2.0f},
                                  {"Plankton.ParticleMoveSpeedFrom", 2.0f},
                                  {"Plankton.ParticleMoveSpeedTo", 4.0f},
                                  {"Plankton.WindowWidth", 1000.0f},
                                  {"Plankton.EmitterAreaRadius", 300.0f},
                                  {"Plankton.EmitterDispersionRadius", 0.3f},
                                  {"Plankton.ParticleMinHideDistance", 5.0f},
                                  {"Plankton.ParticleMaxHideDistance", 600.0f}});
        plankton.Init(scene->sceneManager, "Plankton01.tga", scene->sceneManager->getSceneNode("bb_Ray01"), -1.0f);
        plankton.AddParametersToTuningControl("Plankton", &scene->tuning);
    }

    void TearDown() override { plankton.system.renderer.DestroyGeometry(); }

    size_t Live() const { return plankton.system.particles.size(); }
    const Ogre::SubMesh* Drawn() const { return plankton.system.renderer.GetMesh()->getSubMesh(0); }

    UnitsScene* scene = nullptr;
    std::unique_ptr<SceneHarness> harness;
    Plankton plankton;
};
}

TEST_F(PlanktonTest, AShortFrameCarriesItsTimeAndALongOneEmitsAndStartsAgain)
{
    Marivelle3D::CObjectParticleEmitter& emitter = plankton.system.emitter;
    // The first wait is 0: the first frame brings two, then waits are 0.1 s.
    plankton.Update(0.05f, scene->camera);
    EXPECT_EQ(2u, Live());
    EXPECT_EQ(0.0f, emitter.accumulated);
    plankton.Update(0.05f, scene->camera);
    EXPECT_EQ(2u, Live());
    EXPECT_FLOAT_EQ(0.05f, emitter.accumulated);
    plankton.Update(0.06f, scene->camera);
    EXPECT_EQ(3u, Live());
    EXPECT_EQ(0.0f, emitter.accumulated) << "the time beyond the frame is dropped";
    // Births around the emitter node, the sinking direction.
    for (const CSmokeParticle& speck : plankton.system.particles)
        EXPECT_LT(speck.velocity.z, 0.0f);
}

TEST_F(PlanktonTest, ASpeckLivesThroughItsLifeTimeAndFadesInAndOut)
{
    SetValues(scene->tuning, {{"Plankton.ParticleAppearTimeFrom", 100.0f}, {"Plankton.ParticleAppearTimeTo", 100.0f}});
    // The first wait of 0 brings two, aged with the frame that made them.
    plankton.Update(0.5f, scene->camera);
    ASSERT_EQ(2u, Live());
    const CSmokeParticle& speck = plankton.system.particles.front();
    std::vector<float> alphas = {speck.alpha};
    for (int step = 0; step < 3; ++step)
    {
        plankton.Update(0.5f, scene->camera);
        ASSERT_EQ(2u, Live()) << "at age = life time it still lives";
        alphas.push_back(speck.alpha);
    }
    EXPECT_EQ(2.0f, speck.age);
    EXPECT_FALSE(speck.dead);
    EXPECT_LE(alphas[0], 1.0f);
    EXPECT_EQ(0.0f, alphas[3]);
    plankton.Update(0.01f, scene->camera);
    EXPECT_EQ(0u, Live());
}

TEST_F(PlanktonTest, ASpeckOnAFaceOfTheWindowIsHiddenAndOneTwentiethInIsWhole)
{
    const Ogre::Vector3 low = scene->camera->getDerivedPosition() - Ogre::Vector3(500.0f);
    struct Case
    {
        Ogre::Vector3 offset;
        float alpha;
    };
    const Case cases[] = {{{0.0f, 500.0f, 500.0f}, 0.0f},
                          {{50.0f, 50.0f, 50.0f}, 1.0f},
                          {{950.0f, 950.0f, 950.0f}, 1.0f},
                          {{25.0f, 500.0f, 500.0f}, 0.5f},
                          {{1025.0f, 500.0f, 500.0f}, 0.5f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.offset);
        CSmokeParticle speck;
        speck.Born(plankton.system.options);
        speck.fadeInTime = 0.0f;
        speck.fadeOutTime = 0.0f;
        speck.place = low + c.offset;
        speck.Update(0.0f, scene->camera);
        EXPECT_NEAR(c.alpha, speck.alpha, 1e-4f);
        // Without noise the speck is drawn where it wraps to.
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(low[axis] + std::fmod(c.offset[axis], 1000.0f), speck.position[axis], 1e-3f);
    }
}

TEST_F(PlanktonTest, TheQuadsCarryWhiteWithTheSpecksOpacityAndTheTexture)
{
    SetValues(scene->tuning, {{"Plankton.ParticleAppearTimeFrom", 100.0f}, {"Plankton.ParticleAppearTimeTo", 100.0f}});
    plankton.UpdateParticles(0.01f);
    ASSERT_EQ(2u, Live());
    for (CSmokeParticle& speck : plankton.system.particles)
        speck.place = scene->camera->getDerivedPosition() + Ogre::Vector3(0.0f, 100.0f, 0.0f);
    plankton.Update(0.3f, scene->camera);
    const CSmokeParticle& speck = plankton.system.particles.front();
    ASSERT_TRUE(plankton.system.renderer.GetEntity());
    ASSERT_EQ(8u, Drawn()->vertexData->vertexCount);
    EXPECT_EQ(12u, Drawn()->indexData->indexCount);

    std::vector<uint8_t> bytes(32 * 4);
    Drawn()->vertexData->vertexBufferBinding->getBuffer(0)->readData(0, bytes.size(), bytes.data());
    const uint8_t expected[4] = {255, 255, 255, static_cast<uint8_t>(std::floor(255.0f * speck.alpha))};
    EXPECT_NEAR(0.62f, speck.alpha, 1e-5f);
    for (int corner = 0; corner < 4; ++corner)
        EXPECT_EQ(0, std::memcmp(expected, &bytes[32 * corner + 12], 4)) << corner;

    Ogre::Entity* entity = plankton.system.renderer.GetEntity();
    EXPECT_EQ(80, entity->getRenderQueueGroup());
    const Ogre::MaterialPtr material = entity->getSubEntity(0)->getMaterial();
    EXPECT_EQ(0u, material->getName().rfind("Particle", 0));
    EXPECT_EQ("Plankton01.tga", FirstPassOf(material)->getTextureUnitState(0)->getTextureName());
    EXPECT_EQ((std::vector<float>{5.0f, 600.0f}),
              ConstantValues(FirstPassOf(material)->getVertexProgramParameters(), "HideDistance", 2));
}

TEST_F(PlanktonTest, AppearTimesOfZeroEndAFrameAtTheMeshsRoom)
{
    SetValues(scene->tuning, {{"Plankton.ParticleAppearTimeFrom", 0.0f}, {"Plankton.ParticleAppearTimeTo", 0.0f}});
    plankton.Update(0.1f, scene->camera);
    EXPECT_EQ(5000u, Live());
    plankton.Update(0.1f, scene->camera);
    EXPECT_EQ(10000u, Live());
    // More live specks than quads: the mesh's 5000 are drawn, the indices end with quad 4999.
    EXPECT_EQ(20000u, Drawn()->vertexData->vertexCount);
    EXPECT_EQ(30000u, Drawn()->indexData->indexCount);
    std::vector<uint16_t> indices(30000);
    Drawn()->indexData->indexBuffer->readData(0, indices.size() * 2, indices.data());
    EXPECT_EQ((std::vector<uint16_t>{19996, 19997, 19998, 19998, 19999, 19996}),
              std::vector<uint16_t>(indices.end() - 6, indices.end()));
}

TEST_F(PlanktonTest, PlanktonThatGoesTakesItsMeshAndMaterialWithIt)
{
    std::string mesh;
    std::string material;
    {
        Plankton own;
        own.Init(scene->sceneManager, "Plankton01.tga", nullptr, -1.0f);
        own.AddParametersToTuningControl("Plankton", &scene->tuning);
        own.Update(0.5f, scene->camera);
        ASSERT_TRUE(own.system.renderer.GetEntity());
        mesh = own.system.renderer.GetMesh()->getName();
        material = own.system.renderer.GetEntity()->getSubEntity(0)->getMaterialName();
    }
    EXPECT_FALSE(scene->sceneManager->hasEntity(mesh));
    EXPECT_FALSE(Ogre::MeshManager::getSingleton().resourceExists(mesh, "General"));
    EXPECT_FALSE(Ogre::MaterialManager::getSingleton().resourceExists(material, "General"));
}

namespace
{
struct OddValues
{
    const char* what;
    std::vector<std::pair<std::string, float>> values;
};

class PlanktonOddValuesTest : public PlanktonTest, public ::testing::WithParamInterface<OddValues>
{
};

const OddValues kOddValues[] = {
    {"NoFades", {{"Plankton.ParticleStartTransparenceTime", 0.0f}, {"Plankton.ParticleEndTransparenceTime", 0.0f}}},
    {"AWindowOfZero", {{"Plankton.WindowWidth", 0.0f}}},
    {"AMaximumOpacityOfTwo", {{"Plankton.ParticleMaxTransparence", 2.0f}}},
    {"AMaximumOpacityOfOneAndAHalf", {{"Plankton.ParticleMaxTransparence", 1.5f}}},
};
}

// A speck in the middle of its life, well inside the window, is drawn where it
// is and whole, whatever the odd value.
TEST_P(PlanktonOddValuesTest, DrawFiniteSpecksWithAnOpacityWithinOne)
{
    SetValues(scene->tuning, {{"Plankton.ParticleAppearTimeFrom", 100.0f}, {"Plankton.ParticleAppearTimeTo", 100.0f}});
    for (const auto& [name, value] : GetParam().values)
        scene->tuning.SetParameter(name, value);
    plankton.UpdateParticles(0.01f);
    ASSERT_EQ(2u, Live());
    for (CSmokeParticle& speck : plankton.system.particles)
        speck.place = scene->camera->getDerivedPosition() + Ogre::Vector3(0.0f, 100.0f, 0.0f);
    plankton.Update(0.99f, scene->camera);
    ASSERT_EQ(8u, Drawn()->vertexData->vertexCount);
    std::vector<uint8_t> bytes(32 * 8);
    Drawn()->vertexData->vertexBufferBinding->getBuffer(0)->readData(0, bytes.size(), bytes.data());
    for (int corner = 0; corner < 8; ++corner)
    {
        float position[3];
        std::memcpy(position, &bytes[32 * corner], sizeof(position));
        for (float value : position)
            EXPECT_TRUE(std::isfinite(value)) << corner;
        EXPECT_EQ(255, bytes[32 * corner + 15]) << corner;
    }
}

INSTANTIATE_TEST_SUITE_P(Plankton, PlanktonOddValuesTest, ::testing::ValuesIn(kOddValues),
                         [](const ::testing::TestParamInfo<OddValues>& info) { return info.param.what; });
