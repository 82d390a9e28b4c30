#include "EffectScene.h"

#include <Common/Effects/Snowsparkles.h>

#include <CTuningControlListener.h>

#include <OgreHighLevelGpuProgram.h>
#include <OgreHighLevelGpuProgramManager.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>

#include <gmock/gmock.h>

namespace
{
const char* kSparkleSource = "#version 330\n"
                             "uniform float specularLevel;\n"
                             "uniform vec2 specularPower;\n"
                             "uniform float specLightDamping;\n"
                             "uniform float bumpTile;\n"
                             "out vec4 fragColour;\n"
                             "void main()\n"
                             "{\n"
                             "    fragColour = vec4(specularLevel, specularPower, specLightDamping + bumpTile);\n"
                             "}\n";

const uint32_t kOwnMask = 0x5;
}

class SnowsparklesTest : public EffectSceneTest
{
protected:
    void SetUp() override
    {
        EffectSceneTest::SetUp();
        Load("BumpMaterials.Snow01.SpecularLevel 2\nBumpMaterials.Snow01.SpecularPowerNear 3\n"
             "BumpMaterials.Snow01.SpecularPowerFar 4\nBumpMaterials.Snow01.SpecularPower 5\n"
             "BumpMaterials.Snow01.SpecLightmapDamping 6\nBumpMaterials.Snow01.BumpTile 7\n");
        Ogre::HighLevelGpuProgramPtr program = Ogre::HighLevelGpuProgramManager::getSingleton().createProgram(
            "TestSparkle/FragmentProgram", Ogre::RGN_DEFAULT, "glsl", Ogre::GPT_FRAGMENT_PROGRAM);
        program->setSource(kSparkleSource);
        program->load();
        for (const char* name : {"Bump_Snow01_SnowSparkles", "Bump_Snow01b_Far_SnowSparkles",
                                 "SnowSparkles_Bump_Snow01", "Bump_Snow01_Plain"})
            Sparkle(name);
        Ogre::MaterialManager::getSingleton().create("Broken_SnowSparkles", Ogre::RGN_DEFAULT)->removeAllTechniques();
    }

    static Ogre::MaterialPtr Sparkle(const std::string& name)
    {
        Ogre::MaterialPtr material = Ogre::MaterialManager::getSingleton().create(name, Ogre::RGN_DEFAULT);
        Ogre::Pass* pass = material->getTechnique(0)->getPass(0);
        pass->setVertexProgram("Solid/VertexProgram");
        pass->setFragmentProgram("TestSparkle/FragmentProgram");
        pass->setLightMask(kOwnMask);
        for (const char* unit : {"Bump", "EnvAlpha", "Diffuse"})
        {
            Ogre::TextureUnitState* state = pass->createTextureUnitState();
            state->setName(unit);
            state->setTextureAddressingMode(Ogre::TAM_CLAMP);
        }
        return material;
    }

    static Ogre::Pass* PassOf(const std::string& name)
    {
        return Ogre::MaterialManager::getSingleton().getByName(name)->getTechnique(0)->getPass(0);
    }
    static std::vector<float> Constant(const std::string& material, const std::string& name)
    {
        return FragmentConstant(Ogre::MaterialManager::getSingleton().getByName(material), name);
    }
};

TEST_F(SnowsparklesTest, SparklesArePreparedAndThoseNamedBumpTunedByTheirKey)
{
    Snowsparkles sparkles;
    sparkles.m_LightMask = 0x10;
    CTuningControlListener listener(&m_Scene->tuning);
    sparkles.InitSnowSparkles(&listener);

    for (const char* name : {"Bump_Snow01_SnowSparkles", "SnowSparkles_Bump_Snow01"})
    {
        SCOPED_TRACE(name);
        const Ogre::Pass* pass = PassOf(name);
        EXPECT_EQ(0x10u, pass->getLightMask());
        EXPECT_EQ(Ogre::TAM_WRAP, pass->getTextureUnitState("Bump")->getTextureAddressingMode().u);
        EXPECT_EQ(Ogre::TAM_WRAP, pass->getTextureUnitState("EnvAlpha")->getTextureAddressingMode().w);
        EXPECT_EQ(Ogre::TAM_CLAMP, pass->getTextureUnitState("Diffuse")->getTextureAddressingMode().v);
    }
    EXPECT_EQ(kOwnMask, PassOf("Bump_Snow01_Plain")->getLightMask());
    EXPECT_TRUE(m_Harness->Log().Contains("Snowsparkles error: material Broken_SnowSparkles has no pass."));

    EXPECT_EQ(std::vector<float>{2.0f}, Constant("Bump_Snow01_SnowSparkles", "specularLevel"));
    EXPECT_EQ((std::vector<float>{3.0f, 4.0f}), Constant("Bump_Snow01_SnowSparkles", "specularPower"));
    EXPECT_EQ(std::vector<float>{6.0f}, Constant("Bump_Snow01_SnowSparkles", "specLightDamping"));
    EXPECT_EQ(std::vector<float>{7.0f}, Constant("Bump_Snow01_SnowSparkles", "bumpTile"));
    // Another key, and a name that does not begin with the pattern: not linked.
    EXPECT_EQ(std::vector<float>{0.0f}, Constant("SnowSparkles_Bump_Snow01", "specularLevel"));
    EXPECT_TRUE(m_Scene->tuning.HasParameter("BumpMaterials.Snow01b.SpecularLevel"));
    EXPECT_EQ(std::vector<float>{0.0f}, Constant("Bump_Snow01b_Far_SnowSparkles", "specularLevel"));
    m_Scene->tuning.SetParameter("BumpMaterials.Snow01b.SpecularLevel", 9.0f);
    EXPECT_EQ(std::vector<float>{9.0f}, Constant("Bump_Snow01b_Far_SnowSparkles", "specularLevel"));
}

TEST_F(SnowsparklesTest, OnePowerPerGroupWhenAsked)
{
    Snowsparkles sparkles;
    sparkles.m_SingleSpecularPower = true;
    CTuningControlListener listener(&m_Scene->tuning);
    sparkles.InitSnowSparkles(&listener);
    EXPECT_EQ((std::vector<float>{5.0f, 5.0f}), Constant("Bump_Snow01_SnowSparkles", "specularPower"));
}

TEST_F(SnowsparklesTest, WithoutAListenerOrMaskOnlyTheUnitsChange)
{
    Snowsparkles sparkles;
    sparkles.InitSnowSparkles(nullptr);
    const Ogre::Pass* pass = PassOf("Bump_Snow01_SnowSparkles");
    EXPECT_EQ(kOwnMask, pass->getLightMask());
    EXPECT_EQ(Ogre::TAM_WRAP, pass->getTextureUnitState("Bump")->getTextureAddressingMode().v);
    EXPECT_EQ(std::vector<float>{0.0f}, Constant("Bump_Snow01_SnowSparkles", "specularLevel"));
    EXPECT_FALSE(m_Scene->tuning.HasParameter("BumpMaterials.Snow01b.SpecularLevel"));
}
