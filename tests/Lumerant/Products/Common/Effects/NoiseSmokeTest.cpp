#include "../FrameworkScene.h"

#include <Common/Effects/NoiseSmoke/NoiseSmoke.h>

#include <RandomGenerators.h>
#include <TestMesh.h>
#include <TuningControl.h>

#include <OgreGpuProgramParams.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
Ogre::Pass* NoiseSmokePassOf(Ogre::Entity* entity)
{
    return entity->getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(0);
}

float Opacity(Ogre::Pass* pass)
{
    const Ogre::GpuProgramParametersSharedPtr parameters = pass->getFragmentProgramParameters();
    return *parameters->getFloatPointer(parameters->getConstantDefinition("opacity").physicalIndex);
}
}

class NoiseSmokeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnterTestWorkingFolder();
        m_Scene = new FrameworkScene();
        m_Harness = std::make_unique<SceneHarness>(m_Scene, FrameworkOptions());
        ASSERT_TRUE(m_Harness->Load());
        Ogre::MaterialPtr smoke = Ogre::MaterialManager::getSingleton().create("SmokeSource", "General");
        // Textures carry over into the template's units of the same names.
        smoke->getTechnique(0)->getPass(0)->createTextureUnitState("tree.tga")->setName("Diffuse");
    }

    // A smoke billboard of its own mesh on a node of its name, before the camera.
    Ogre::Entity* AddSmoke(const std::string& name, float x)
    {
        Ogre::Entity* entity = m_Scene->sceneManager->createEntity(
            name, MakeTexturedMesh(name + "Mesh", {Square(400.0f, "SmokeSource")}));
        m_Scene->sceneManager->getRootSceneNode()
            ->createChildSceneNode(name, Ogre::Vector3(x, 3000.0f, 0.0f))
            ->attachObject(entity);
        return entity;
    }

    FrameworkScene* m_Scene = nullptr;
    std::unique_ptr<SceneHarness> m_Harness;
};

TEST_F(NoiseSmokeTest, EverySmokeGetsItsOwnMaterialNoiseAndScrollKey)
{
    Ogre::Entity* keyed = AddSmoke("bb_Smoke03_01", -500.0f);
    Ogre::Entity* plain = AddSmoke("bb_SmokeA", 500.0f);
    const size_t modifiers = m_Scene->nodeModifiers.size();
    NoiseSmoke::Init(*m_Scene, NoiseSmoke::Opacity::Linked);

    EXPECT_EQ(modifiers + 2, m_Scene->nodeModifiers.size());
    const std::string keyedMaterial = keyed->getSubEntity(0)->getMaterialName();
    const std::string plainMaterial = plain->getSubEntity(0)->getMaterialName();
    EXPECT_NE(keyedMaterial, plainMaterial);
    for (Ogre::Entity* smoke : {keyed, plain})
    {
        SCOPED_TRACE(smoke->getName());
        EXPECT_EQ(0, smoke->getSubEntity(0)->getMaterialName().rfind("SmokeSource", 0));
        EXPECT_EQ(61, smoke->getRenderQueueGroup());
        Ogre::Pass* pass = NoiseSmokePassOf(smoke);
        EXPECT_NE(std::string::npos, pass->getFragmentProgramName().find("NoiseSmoke"));
        EXPECT_EQ("tree.tga", pass->getTextureUnitState(0)->getTextureName());
        EXPECT_FALSE(pass->getDepthWriteEnabled());
        EXPECT_TRUE(pass->getFogOverride());
        EXPECT_EQ(Ogre::FOG_NONE, pass->getFogMode());
        EXPECT_FLOAT_EQ(1.0f, Opacity(pass));
    }
    EXPECT_TRUE(m_Scene->tuning.HasParameter("SmokeTextured.TextureAnim_Speed.03_01"));
    EXPECT_TRUE(m_Scene->tuning.HasParameter("SmokeTextured.TextureAnim_Speed.1_1"));

    m_Scene->tuning.SetParameter("SmokeTextured.Alpha", 0.5f);
    EXPECT_FLOAT_EQ(0.5f, Opacity(NoiseSmokePassOf(keyed)));
    EXPECT_FLOAT_EQ(0.5f, Opacity(NoiseSmokePassOf(plain)));
    m_Scene->tuning.SetParameter("SmokeTextured.TextureAnim_Speed.03_01", 2.0f);
    const auto effects = NoiseSmokePassOf(keyed)->getTextureUnitState(0)->getEffects();
    const auto scroll = effects.find(Ogre::TextureUnitState::ET_VSCROLL);
    ASSERT_NE(effects.end(), scroll);
    EXPECT_FLOAT_EQ(-2.0f, scroll->second.arg1);
    EXPECT_TRUE(NoiseSmokePassOf(plain)->getTextureUnitState(0)->getEffects().empty());

    m_Scene->tuning.SetParameter("SmokeTextured.Noise.Strength", 30.0f);
    m_Harness->Frame(3);
    EXPECT_FALSE(m_Harness->Log().Contains("Exception"));
}

TEST_F(NoiseSmokeTest, WithoutAPassProgramTheOpacityModulatesTheFirstUnit)
{
    Ogre::Pass* pass = Ogre::MaterialManager::getSingleton().getByName("SmokeSource")->getTechnique(0)->getPass(0);
    SetPassOpacity(pass, 0.5f);
    const Ogre::LayerBlendModeEx& alpha = pass->getTextureUnitState(0)->getAlphaBlendMode();
    EXPECT_EQ(Ogre::LBX_MODULATE, alpha.operation);
    EXPECT_EQ(Ogre::LBS_TEXTURE, alpha.source1);
    EXPECT_EQ(Ogre::LBS_MANUAL, alpha.source2);
    EXPECT_FLOAT_EQ(0.5f, alpha.alphaArg2);
}

TEST_F(NoiseSmokeTest, CottageSmokeIsFullyOpaqueAndWithoutSmokeOnlyTheStartIsDrawn)
{
    SharedRandom().seed(7);
    NoiseSmoke::Init(*m_Scene, NoiseSmoke::Opacity::Full);
    const float next = RandomFloat(0.0f, 1.0f);
    SharedRandom().seed(7);
    RandomFloat(0.0f, 1.0f);
    EXPECT_EQ(RandomFloat(0.0f, 1.0f), next);

    Ogre::Entity* smoke = AddSmoke("bb_Smoke01_02", 0.0f);
    NoiseSmoke::Init(*m_Scene, NoiseSmoke::Opacity::Full);
    EXPECT_FLOAT_EQ(1.0f, Opacity(NoiseSmokePassOf(smoke)));
    EXPECT_FALSE(m_Scene->tuning.HasParameter("SmokeTextured.Alpha"));
}
