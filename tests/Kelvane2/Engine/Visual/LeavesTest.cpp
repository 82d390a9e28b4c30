#include "GLRenderRoot.h"
#include "SceneryTestKit.h"

#include <LogCapture.h>
#include <TestPaths.h>

#include <LeafController.h>
#include <Leaves.h>
#include <MaterialReloader.h>
#include <PerlinNoise.h>
#include <TuningControl.h>

#include <OgreEntity.h>
#include <OgreGpuProgramParams.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreResourceGroupManager.h>
#include <OgreSceneManager.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>

#include <gtest/gtest.h>

#include <fstream>

namespace
{
const unsigned int kSize = 64;

class LeavesTest : public ::testing::Test
{
protected:
    LeavesTest()
        : m_Root(GLRenderRoot::Shown(kSize, kSize))
    {
        m_Root.AddBaseResources();
        MakeSolidTexture("LeafGreen", Ogre::ColourValue::Green);
        for (const char* name : {"Tree01", "Tree02", "Tree10", "Bush1", "Bushy"})
            AddPlant(name, {0, 0, -10});
    }

    // A plant whose material is a scene-style clone of the "Diffuse" template.
    Ogre::Entity* AddPlant(const std::string& name, const Ogre::Vector3& position)
    {
        const std::string material = name + "Material";
        Ogre::MaterialManager::getSingleton().getByName("Diffuse")->clone(material);
        Pass(material)->getTextureUnitState(0)->setTextureName("LeafGreen");
        return PlaceEntity(Scene(), name, MakeTexturedMesh(name + "Mesh", {Square(8, material)}), position);
    }

    static Ogre::Pass* Pass(const std::string& material)
    {
        return Ogre::MaterialManager::getSingleton().getByName(material)->getTechnique(0)->getPass(0);
    }

    Ogre::SceneManager* Scene() const { return m_Root.GetSceneManager(); }

    // Makes a leaves controller for a list file of these lines (the only one there is).
    std::unique_ptr<LeafController> Controller(const std::string& lines)
    {
        Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
        if (!m_ListFolder.empty())
            groups.removeResourceLocation(m_ListFolder, "General");
        m_ListFolder = TestPaths::MakeTempDir("leaves");
        std::ofstream(m_ListFolder + "/Leaves.txt") << lines;
        groups.addResourceLocation(m_ListFolder, "FileSystem", "General");
        return std::make_unique<LeafController>(Scene(), &m_Tuning, "Leaves.txt", "Leaves");
    }

    static std::vector<std::string> EntityNames(const LeavesGroup& group)
    {
        std::vector<std::string> names;
        for (const Ogre::Entity* entity : group.entities)
            names.push_back(entity->getName());
        return names;
    }

    static const float* Sent(const std::string& material, const std::string& constant)
    {
        const Ogre::GpuProgramParametersSharedPtr parameters = Pass(material)->getVertexProgramParameters();
        return parameters->getFloatPointer(parameters->getConstantDefinition(constant).physicalIndex);
    }

    GLRenderRoot m_Root;
    TuningControl m_Tuning;
    SteppedClock m_Clock;
    std::string m_ListFolder;
};
}

TEST_F(LeavesTest, TheListGroupsEntitiesByPatterns)
{
    const auto leaves = Controller("[Trees]\nTree0[0-9]\n[Bush\nBush.*\n");
    const std::vector<LeavesGroup>& groups = leaves->GetGroups();
    ASSERT_EQ(2u, groups.size());
    EXPECT_EQ("Trees", groups[0].name);
    EXPECT_EQ((std::vector<std::string>{"Tree01", "Tree02"}), EntityNames(groups[0]));
    EXPECT_EQ("Bus", groups[1].name) << "the last character goes, whatever it is";
    EXPECT_EQ((std::vector<std::string>{"Bush1", "Bushy"}), EntityNames(groups[1]));

    for (const char* name : {"Leaves.Trees.WaveFrequency", "Leaves.Bus.WaveFrequency", "Leaves.Bus.Wind.MaxScale",
                             "Leaves.Trees.WaveDistortZ.W", "Leaves.Bus.LightingScaleBias.Y", "Ambient.Leaves.Trees.r"})
        EXPECT_TRUE(m_Tuning.HasParameter(name)) << name;
    EXPECT_FLOAT_EQ(0.02f, m_Tuning.GetParameter("Leaves.Trees.WaveFrequency", 0).Value);
    ASSERT_EQ(4u, leaves->GetLeavesCount());
    EXPECT_EQ("Bus", leaves->GetLeaves(3)->m_GroupName);
    EXPECT_EQ(nullptr, leaves->GetLeaves(4));
}

TEST_F(LeavesTest, ListLinesOutsideTheRules)
{
    struct Case
    {
        std::string lines;
        std::vector<std::string> groups;
        std::string parameter;
    };
    const Case cases[] = {
        {"Tree01\n\n[Trees]\nTree02\n", {"", "Trees"}, "Leaves..WaveFrequency"},
        {"[Empty]\n[Real]\nTree01\n[]\n[a\nTree02\n", {"Real"}, "Leaves.Real.WaveFrequency"},
        {"[Trees]\nTree(\nTree01\n", {"Trees"}, "Leaves.Trees.WaveFrequency"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.lines);
        LogCapture log;
        const auto leaves = Controller(c.lines);
        std::vector<std::string> groups;
        for (const LeavesGroup& group : leaves->GetGroups())
            groups.push_back(group.name);
        EXPECT_EQ(c.groups, groups);
        EXPECT_TRUE(m_Tuning.HasParameter(c.parameter));
        EXPECT_EQ(c.lines.find('(') != std::string::npos, log.Contains("Bad pattern \"Tree(\""));
    }
    EXPECT_TRUE(m_Tuning.HasParameter("Ambient.Leaves..r"));
    EXPECT_FALSE(m_Tuning.HasParameter("Leaves.Empty.WaveFrequency"));
}

TEST_F(LeavesTest, MaterialsBecomeLeavesClonesUnderTheirOwnNames)
{
    struct Case
    {
        float disableAlphaBlending;
        unsigned char alphaReject;
        Ogre::SceneBlendFactor source;
        Ogre::SceneBlendFactor destination;
        float alphaRef;
    };
    const Case cases[] = {
        {1.0f, 128, Ogre::SBF_ONE, Ogre::SBF_ZERO, 128 / 255.0f},
        {1.0f, 0, Ogre::SBF_SOURCE_ALPHA, Ogre::SBF_ONE_MINUS_SOURCE_ALPHA, 0.0f},
        {0.0f, 128, Ogre::SBF_ONE, Ogre::SBF_ONE, 128 / 255.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.disableAlphaBlending);
        Ogre::Pass* before = Pass("Tree01Material");
        before->setAlphaRejectSettings(c.alphaReject ? Ogre::CMPF_GREATER_EQUAL : Ogre::CMPF_ALWAYS_PASS,
                                       c.alphaReject);
        before->setSceneBlending(Ogre::SBF_ONE, Ogre::SBF_ONE);
        m_Tuning.GetParameter("Leaves.DisableAlphaBlending", c.disableAlphaBlending);
        m_Tuning.SetParameter("Leaves.DisableAlphaBlending", c.disableAlphaBlending);
        const auto leaves = Controller("[Trees]\nTree01\n");

        const Ogre::Entity* tree = Scene()->getEntity("Tree01");
        const Ogre::MaterialPtr material = tree->getSubEntity(0)->getMaterial();
        EXPECT_EQ("Tree01Material", material->getName());
        EXPECT_EQ("Leaves", material->getTechnique(0)->getName());
        EXPECT_EQ(51, tree->getRenderQueueGroup());
        const Ogre::Pass* pass = material->getTechnique(0)->getPass(0);
        EXPECT_TRUE(pass->hasVertexProgram());
        EXPECT_EQ("LeafGreen", pass->getTextureUnitState("Diffuse")->getTextureName()) << "the look stays";
        EXPECT_EQ(c.source, pass->getSourceBlendFactor());
        EXPECT_EQ(c.destination, pass->getDestBlendFactor());
        EXPECT_EQ(Ogre::CMPF_ALWAYS_PASS, pass->getAlphaRejectFunction()) << "cut out by the program";
        const Ogre::GpuProgramParametersSharedPtr fragment = pass->getFragmentProgramParameters();
        EXPECT_NEAR(c.alphaRef, *fragment->getFloatPointer(fragment->getConstantDefinition("alphaRef").physicalIndex),
                    1e-6f);
        ASSERT_EQ(1u, leaves->GetLeavesCount());
        EXPECT_EQ(1u, leaves->GetLeaves(0)->GetMaterialCount());

        // Every case starts from a plain scene material again.
        Ogre::MaterialManager::getSingleton().remove("Tree01Material", "General");
        Ogre::MaterialManager::getSingleton().getByName("Diffuse")->clone("Tree01Material");
        Pass("Tree01Material")->getTextureUnitState(0)->setTextureName("LeafGreen");
        Scene()->getEntity("Tree01")->setMaterialName("Tree01Material");
    }
}

TEST_F(LeavesTest, AnEntityMatchedTwiceIsPreparedOnce)
{
    const auto leaves = Controller("[Trees]\nTree01\nTree0[1]\n");
    ASSERT_EQ(2u, leaves->GetLeavesCount());
    EXPECT_EQ(1u, leaves->GetLeaves(0)->GetMaterialCount());
    EXPECT_EQ(0u, leaves->GetLeaves(1)->GetMaterialCount());
}

TEST_F(LeavesTest, TheProgramsGetAdvancingTimeAndGustyWaves)
{
    const auto leaves = Controller("[Trees]\nTree01\n");
    for (int frame = 1; frame <= 2; ++frame)
    {
        m_Clock.Step(0.5f);
        leaves->Update();
        EXPECT_FLOAT_EQ(0.5f * frame, *Sent("Tree01Material", "time"));
        EXPECT_EQ(Ogre::Vector4::ZERO, Ogre::Vector4(Sent("Tree01Material", "waveDistortx")))
            << "no distortion without values";
    }
    const Ogre::Vector4 direction(Sent("Tree01Material", "waveDirx"));
    EXPECT_TRUE(direction.positionEquals(Ogre::Vector4(-0.004f, 0.001f, 0.005f, 0.008f) * 0.02f, 1e-9f));

    m_Tuning.SetParameter("Leaves.Trees.WaveDistortX.X", 2.0f);
    m_Tuning.SetParameter("Leaves.Trees.Wind.ChangeFrequency", 0.3f);
    m_Clock.Step(0.5f);
    leaves->Update();
    const double d = 1.5 * 0.3f;
    const float wind = 0.1f + (0.5f - 0.1f) * static_cast<float>(PerlinNoise(d, d, d));
    EXPECT_NEAR(2.0f * wind, Sent("Tree01Material", "waveDistortx")[0], 1e-6f);

    // The red share goes; the green leaves keep their colour.
    m_Tuning.SetParameter("Ambient.Leaves.Trees.r", 0.25f);
    leaves->Update();
    EXPECT_EQ(Ogre::Vector4(0.25f, 1, 1, 1), Ogre::Vector4(Sent("Tree01Material", "colourFactor")));

    m_Root.RenderFrame();
    EXPECT_TRUE(IsLit(m_Root.ReadPixels(), kSize, kSize / 2, kSize / 2)) << "the leaves draw";
}

TEST_F(LeavesTest, TheReloaderForgetsLeavesThatAreGone)
{
    MaterialReloader reloader;
    auto leaves = Controller("[Trees]\nTree01\nTree02\n");
    EXPECT_EQ(2u, reloader.GetCallbackCount());

    reloader.ReloadMaterials();
    EXPECT_EQ(1u, leaves->GetLeaves(0)->GetMaterialCount()) << "keeps sending to its own clones";
    m_Clock.Step(0.25f);
    leaves->Update();
    EXPECT_FLOAT_EQ(0.25f, *Sent("Tree02Material", "time"));

    leaves.reset();
    EXPECT_EQ(0u, reloader.GetCallbackCount());
    reloader.ReloadMaterials();
}

TEST_F(LeavesTest, EntitiesThatCannotCarryLeavesAreLogged)
{
    const auto leaves = Controller("[Trees]\nTree01\n");
    LogCapture log;
    EXPECT_EQ(nullptr, leaves->AddLeaves("Nobody", true));
    EXPECT_TRUE(log.Contains("Error while adding leaves. No object with name \"Nobody\""));

    PlaceEntity(Scene(), "Bare", MakeTexturedMesh("BareMesh", {}));
    EXPECT_EQ(nullptr, leaves->AddLeaves("Bare", true));
    EXPECT_TRUE(log.Contains("Error while initializing leaves. Leaves object contain 0 meshes."));
    EXPECT_TRUE(log.Contains("Error while adding leaves. Failed to init leaves based on object \"Bare\""));
    EXPECT_EQ(1u, leaves->GetLeavesCount());
}
