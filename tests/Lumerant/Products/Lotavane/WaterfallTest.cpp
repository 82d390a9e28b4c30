// The waterfall: the particle systems' emission, fading and motion on their
// own, and the stone basin's waterfall on the kit: its systems in order, its
// sheet's material, its rings and its drawn particles.
#include "Lotavane/Lotavane/Lotavane.h"
#include "Lotavane/Waterfall/PondParticleSystem.h"

#include <HostTestTools.h>
#include <SceneHarness.h>
#include <TestPaths.h>

#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgreMeshManager.h>
#include <OgreResourceGroupManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

using Lotavane3D::CLotavane;
using PondEmitter = Lotavane3D::CObjectParticleEmitter;
using Lotavane3D::CPondParticleSystem;
using Lotavane3D::CSmokeParticle;
using Lotavane3D::CSmokeParticleRenderer;
using PondOptions = Lotavane3D::TParticleOptions;

TEST(WaterfallParticlesTest, TheDefaultRatesMakeTwoParticlesAndThenNone)
{
    CPondParticleSystem system;
    system.Update(0.1f);
    EXPECT_EQ(system.particles.size(), 2u);
    for (int i = 0; i < 10; ++i)
        system.Update(0.1f);
    EXPECT_EQ(system.particles.size(), 2u);
}

TEST(WaterfallParticlesTest, TheEmitterDropsTheRestOfADueInterval)
{
    PondOptions options;
    options.particlesPerSecondFrom = options.particlesPerSecondTo = 10.0f;
    PondEmitter emitter;
    emitter.options = &options;
    emitter.interval = 0.1f;
    EXPECT_EQ(emitter.EmissionCount(0.25f), 3);
    EXPECT_FLOAT_EQ(emitter.accumulator, 0.0f);
    EXPECT_EQ(emitter.EmissionCount(0.05f), 0);
    EXPECT_FLOAT_EQ(emitter.accumulator, 0.05f);
}

TEST(WaterfallParticlesTest, AParticleFadesInAndOutAndSlowsByItsDrag)
{
    PondOptions options;
    options.lifeTimeFrom = options.lifeTimeTo = 2.0f;
    options.maxTransparence = 0.8f;
    options.airDragCoefficient = 0.3f;
    CSmokeParticle particle;
    particle.velocity = Ogre::Vector3(10, 0, 0);
    particle.Born(options);
    particle.Update(0.1f, nullptr);
    // 3 % of the speed goes each tenth of a second.
    EXPECT_NEAR(particle.velocity.x, 9.7f, 1e-4f);
    EXPECT_NEAR(particle.position.x, 1.0f, 1e-4f);
    const struct
    {
        float age, alpha;
    } fades[] = {{0.25f, 0.4f}, {1.0f, 0.8f}, {1.75f, 0.4f}};
    for (const auto& fade : fades)
    {
        particle.Update(fade.age - particle.age, nullptr);
        EXPECT_NEAR(particle.alpha, fade.alpha, 1e-4f) << fade.age;
        EXPECT_FALSE(particle.dead);
    }
    particle.Update(0.3f, nullptr);
    EXPECT_TRUE(particle.dead);
}

TEST(WaterfallParticlesTest, ParticlesLeaveAlongTheBaseDirectionTurnedByTheirShareOfTheSpread)
{
    PondOptions options;
    PondEmitter emitter;
    emitter.options = &options;
    emitter.baseDirection = Ogre::Vector3(1, 0, 0);
    emitter.dispersionAngle = 1.0f;
    // Without an area they all go straight.
    for (int i = 0; i < 20; ++i)
    {
        CSmokeParticle particle;
        emitter.Emit(particle);
        EXPECT_NEAR(particle.velocity.normalisedCopy().x, 1.0f, 1e-5f);
    }
    emitter.areaRadius = 10.0f;
    for (int i = 0; i < 20; ++i)
    {
        CSmokeParticle particle;
        emitter.Emit(particle);
        const float share = particle.position.x / 10.0f;
        const float turn = std::atan2(particle.velocity.y, particle.velocity.x);
        EXPECT_NEAR(turn, share, 1e-4f);
        EXPECT_FLOAT_EQ(particle.position.y, 0.0f);
    }
}

TEST(WaterfallSceneTest, TheStoneBasinThrowsFoamAndBubblesFromItsFall)
{
    EnterTestWorkingFolder();
    SceneHarnessOptions options;
    options.AddContentFolder(TestPaths::BinDir() + "/Resources/Lotavane");
    options.options["FishCount"] = "0";
    options.options["PondNumber"] = "5";
    auto* pond = new CLotavane();
    pond->underwaterTextureWidth = 256;
    SceneHarness harness(pond, options);
    ASSERT_TRUE(harness.Load());
    harness.Frame();
    const auto& systems = pond->WaterfallSystems();
    ASSERT_EQ(systems.size(), 4u);
    const std::vector<std::string> textures = {"Drops.tga", "Drop01.tga", "Drop01.tga", "Drops.tga"};
    for (size_t i = 0; i < systems.size(); ++i)
        EXPECT_EQ(systems[i].system->renderer.textureName, textures[i]) << i;
    // Each system reads its own group's values, its pull among them.
    EXPECT_FLOAT_EQ(systems[0].system->options.startSizeFrom, 10.0f);
    EXPECT_FLOAT_EQ(systems[1].system->options.startSizeFrom, 4.0f);
    EXPECT_FLOAT_EQ(systems[3].system->options.startSizeFrom, 3.0f);
    EXPECT_FLOAT_EQ(systems[3].system->emitter.baseDirection.z, 0.3f);
    EXPECT_FLOAT_EQ(systems[0].system->emitter.gravity.z, -4.0f);
    EXPECT_FLOAT_EQ(systems[1].system->emitter.gravity.z, 3.0f) << "the bubbles rise";
    EXPECT_FLOAT_EQ(systems[3].system->emitter.gravity.z, -6.0f);
    pond->tuning.SetParameter("Waterfall.Foam.EmitterAreaRadius", 12.0f);
    EXPECT_FLOAT_EQ(systems[0].system->emitter.areaRadius, 12.0f);

    // The fall's rings.
    const auto& generators = pond->Water().WaveGenerators();
    const auto fall = std::count_if(generators.begin(), generators.end(), [](const auto& generator) {
        return generator.columnMin == 32 && generator.columnMax == 36 && generator.rowMin == 43 &&
               generator.rowMax == 47 && generator.sizeMin == 0.75f && generator.timeMax == 0.0f &&
               generator.sounds.m_Items.empty();
    });
    EXPECT_EQ(fall, 5);

    // The sheet has its own copy of the material.
    Ogre::Entity* sheet = pond->sceneManager->getEntity("FlowingWater01");
    EXPECT_EQ(sheet->getSubEntity(0)->getMaterialName(), pond->WaterfallMaterialName());
    EXPECT_EQ(pond->WaterfallMaterialName().rfind("FlowingWater", 0), 0u);
    Ogre::Pass* pass = sheet->getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(0);
    EXPECT_EQ(pass->getTextureUnitState("Bump")->getTextureName(), "bump.dds");
    EXPECT_EQ(pass->getTextureUnitState("Diffuse")->getTextureName(), pond->UnderwaterTexture()->getName());
    // The material it copies shows the sheet's own picture of falling water, which the kit holds.
    const Ogre::MaterialPtr original = Ogre::MaterialManager::getSingleton().getByName("FlowingWater");
    ASSERT_TRUE(original);
    EXPECT_EQ(original->getTechnique(0)->getPass(0)->getTextureUnitState("Diffuse")->getTextureName(), "base.jpg");
    EXPECT_TRUE(Ogre::ResourceGroupManager::getSingleton().resourceExistsInAnyGroup("base.jpg"));

    // Warmed up, every system draws its live particles.
    harness.Frame();
    for (const auto& entry : systems)
    {
        CSmokeParticleRenderer& renderer = entry.system->renderer;
        ASSERT_TRUE(renderer.HasGeometry());
        EXPECT_FALSE(entry.broken);
        EXPECT_GT(renderer.ListedParticles(), 5u);
        EXPECT_EQ(renderer.GetEntity()->getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(0)->getTextureUnitState(0)->getTextureName(),
                  entry.system->renderer.textureName);
    }
    // A second set-up of a renderer replaces its mesh and entity.
    CSmokeParticleRenderer& renderer = systems[0].system->renderer;
    const std::string oldMesh = renderer.GetEntity()->getMesh()->getName();
    ASSERT_TRUE(renderer.Init());
    EXPECT_NE(renderer.GetEntity()->getMesh()->getName(), oldMesh);
    EXPECT_FALSE(Ogre::MeshManager::getSingleton().resourceExists(oldMesh));
}

TEST(WaterfallSceneTest, APondWithoutAFallHasNoParticles)
{
    EnterTestWorkingFolder();
    SceneHarnessOptions options;
    options.AddContentFolder(TestPaths::BinDir() + "/Resources/Lotavane");
    options.options["FishCount"] = "0";
    auto* pond = new CLotavane();
    pond->underwaterTextureWidth = 256;
    SceneHarness harness(pond, options);
    ASSERT_TRUE(harness.Load());
    harness.Frame(2);
    EXPECT_TRUE(pond->WaterfallSystems().empty());
    EXPECT_TRUE(pond->WaterfallMaterialName().empty());
}
