#include "Effects/EffectsTestKit.h"

#include <Common/Materials/EnvSpecGroups.h>

#include <OgreEntity.h>
#include <OgreGpuProgramParams.h>
#include <OgreHighLevelGpuProgram.h>
#include <OgreHighLevelGpuProgramManager.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>

#include <gtest/gtest.h>

#include <set>
#include <string>

class EnvSpecGroupsTest : public ::testing::Test
{
protected:
    EnvSpecGroupsTest()
    {
        // The template: a program that takes every constant of the groups.
        Ogre::HighLevelGpuProgramPtr program = Ogre::HighLevelGpuProgramManager::getSingleton().createProgram(
            "EnvSpec/Fragment", "General", "glsl", Ogre::GPT_FRAGMENT_PROGRAM);
        program->setSource("#version 330\nuniform float environmentFactor;\nuniform float specularFactor;\n"
                           "uniform float bumpFactor;\nuniform vec3 fresnelParams;\nout vec4 colour;\n"
                           "void main() { colour = vec4(fresnelParams * environmentFactor * specularFactor, "
                           "bumpFactor); }\n");
        Ogre::MaterialPtr glass = Ogre::MaterialManager::getSingleton().create("Glass", "General");
        glass->getTechnique(0)->getPass(0)->setFragmentProgram("EnvSpec/Fragment");
        for (const char* name : {"GlassDoor", "LampPost", "Lamp", "Window01"})
        {
            Ogre::MaterialManager::getSingleton().create(name, "General");
            Ogre::Entity* entity = m_Root.GetSceneManager()->createEntity(std::string(name) + "Entity",
                                                                          Ogre::SceneManager::PT_CUBE);
            entity->setMaterialName(name);
        }
    }

    static Ogre::Vector4 Fresnel(const std::string& material)
    {
        const Ogre::GpuProgramParametersSharedPtr parameters = Ogre::MaterialManager::getSingleton()
                                                                   .getByName(material)
                                                                   ->getTechnique(0)
                                                                   ->getPass(0)
                                                                   ->getFragmentProgramParameters();
        const float* values = parameters->getFloatPointer(parameters->getConstantDefinition("fresnelParams").physicalIndex);
        return Ogre::Vector4(values[0], values[1], values[2], 0.0f);
    }

    EffectsTestRoot m_Root;
    EnvSpecGroups m_Groups;
};

TEST_F(EnvSpecGroupsTest, LongerNamesJoinTheirPrefixsGroupAndTheFresnelTripleTravelsTogether)
{
    EnvSpecGroups::Settings settings;
    settings.prefixes = {"Lamp", "Glass"};
    settings.noDepthWrite = true;
    m_Groups.Init(&m_Root.tuning, m_Root.GetSceneManager(), settings);

    EXPECT_EQ((std::set<std::string>{"GlassDoor"}), m_Groups.Groups().at("Glass"));
    EXPECT_EQ((std::set<std::string>{"LampPost"}), m_Groups.Groups().at("Lamp"));
    // Re-made from the template, blending by alpha without depth writing.
    const Ogre::Pass* door = Ogre::MaterialManager::getSingleton().getByName("GlassDoor")->getTechnique(0)->getPass(0);
    EXPECT_EQ("EnvSpec/Fragment", door->getFragmentProgramName());
    EXPECT_EQ(Ogre::SBF_SOURCE_ALPHA, door->getSourceBlendFactor());
    EXPECT_FALSE(door->getDepthWriteEnabled());
    // Drawn in group 60, the lamps before the glass.
    Ogre::SceneManager* manager = m_Root.GetSceneManager();
    EXPECT_EQ(60, manager->getEntity("GlassDoorEntity")->getRenderQueueGroup());
    EXPECT_EQ(60, manager->getEntity("LampPostEntity")->getRenderQueueGroup());
    EXPECT_EQ(Ogre::RENDER_QUEUE_MAIN, manager->getEntity("LampEntity")->getRenderQueueGroup());
    EXPECT_EQ(Ogre::RENDER_QUEUE_MAIN, manager->getEntity("Window01Entity")->getRenderQueueGroup());

    m_Root.tuning.SetParameter("EnvSpecMaterials.Glass.FresnelPow", 2.0f);
    m_Root.tuning.SetParameter("EnvSpecMaterials.Glass.ReflectFactor", 3.0f);
    m_Root.tuning.SetParameter("EnvSpecMaterials.Glass.MinReflect", 0.5f);
    EXPECT_EQ(Ogre::Vector4(2.0f, 0.5f, 3.0f, 0.0f), Fresnel("GlassDoor"));
    // A change of one of the three sends the whole triple again.
    Ogre::MaterialManager::getSingleton().getByName("GlassDoor")->getTechnique(0)->getPass(0)
        ->getFragmentProgramParameters()->setNamedConstant("fresnelParams", Ogre::Vector3(9.0f, 9.0f, 9.0f));
    m_Root.tuning.SetParameter("EnvSpecMaterials.Glass.MinReflect", 0.25f);
    EXPECT_EQ(Ogre::Vector4(2.0f, 0.25f, 3.0f, 0.0f), Fresnel("GlassDoor"));
    EXPECT_TRUE(m_Root.tuning.HasParameter("EnvSpecMaterials.Glass.BumpFactor"));
    EXPECT_FALSE(m_Root.tuning.HasParameter("EnvSpecMaterials.Window.EnvironmentFactor"));
}
