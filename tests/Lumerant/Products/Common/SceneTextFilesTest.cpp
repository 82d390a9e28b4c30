#include "FrameworkScene.h"

#include <TuningControl.h>

#include <OgreCamera.h>
#include <OgreHighLevelGpuProgram.h>
#include <OgreHighLevelGpuProgramManager.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace
{
using Blend = std::pair<int, int>;
const Blend kModulate{Ogre::SBF_DEST_COLOUR, Ogre::SBF_ZERO};
const Blend kOpaque{Ogre::SBF_ONE, Ogre::SBF_ZERO};
const Blend kAlpha{Ogre::SBF_SOURCE_ALPHA, Ogre::SBF_ONE_MINUS_SOURCE_ALPHA};
const Blend kAdd{Ogre::SBF_ONE, Ogre::SBF_ONE};

// The framework scene with four more entities, each with a material of its
// own (two techniques, so that whole-material changes show) that starts
// modulating, and a multi-texture material without programs.
class TextFileScene : public FrameworkScene
{
public:
    TextFileScene() { m_CustomFogMode = Ogre::FOG_LINEAR; }

    bool LoadScene() override
    {
        if (!FrameworkScene::LoadScene())
            return false;
        for (const char* name : {"Tree01", "Bush01", "Rock01", "Wall01"})
        {
            Ogre::MaterialPtr material = Ogre::MaterialManager::getSingleton().create(
                std::string("TextFile_") + name, Ogre::ResourceGroupManager::DEFAULT_RESOURCE_GROUP_NAME);
            material->createTechnique()->createPass();
            material->createTechnique()->createPass();
            material->setSceneBlending(Ogre::SBT_MODULATE);
            Ogre::Entity* entity = sceneManager->createEntity(name, Ogre::SceneManager::PT_CUBE);
            entity->setMaterial(material);
            sceneManager->getRootSceneNode()->createChildSceneNode()->attachObject(entity);
        }
        // A program that takes the bias itself, as one that works out its own level of detail would.
        Ogre::HighLevelGpuProgramPtr biased = Ogre::HighLevelGpuProgramManager::getSingleton().createProgram(
            "TextFile/BiasedFragment", Ogre::ResourceGroupManager::DEFAULT_RESOURCE_GROUP_NAME, "glsl",
            Ogre::GPT_FRAGMENT_PROGRAM);
        biased->setSource("#version 330\nuniform sampler2D map;\nuniform float mipmapBias;\nin vec2 uv;\n"
                          "out vec4 colour;\nvoid main() { colour = texture(map, uv, mipmapBias); }\n");
        Ogre::Pass* wall = sceneManager->getEntity("Wall01")->getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(0);
        wall->setFragmentProgram(biased->getName());
        wall->createTextureUnitState("stone.tga");

        Ogre::MaterialPtr plain = Ogre::MaterialManager::getSingleton().create(
            "TextFile_PlainLayers", Ogre::ResourceGroupManager::DEFAULT_RESOURCE_GROUP_NAME);
        plain->createTechnique()->createPass()->createTextureUnitState()->setName("Diffuse2");
        return true;
    }

    using LMBaseApplication::m_ColourRamps;
};
}

class SceneTextFilesTest : public ::testing::Test
{
protected:
    void SetUp() override { EnterTestWorkingFolder(); }

    // Writes the scene's text files (name, content) into the working folder.
    static void WriteFiles(const std::map<std::string, std::string>& files)
    {
        for (const auto& [name, content] : files)
            std::ofstream(name) << content;
    }

    // Loads the scene with the text files of the working folder and these values.
    TextFileScene* Start(const std::string& values = "Fog.Mode 1\n")
    {
        auto* scene = new TextFileScene();
        m_Harness = std::make_unique<SceneHarness>(scene, FrameworkOptions(values));
        m_Loaded = m_Harness->Load();
        return scene;
    }

    nlohmann::json FirstPassOf(const std::string& entity, int technique = 0) const
    {
        const nlohmann::json dump = m_Harness->Dump();
        const std::string material = dump.at("entities").at(entity).at("materials").at(0).get<std::string>();
        return dump.at("materials").at(material).at(technique).at("passes").at(0);
    }

    Blend BlendOf(const std::string& entity, int technique = 0) const
    {
        const nlohmann::json blend = FirstPassOf(entity, technique).at("blend");
        return {blend.at(0).get<int>(), blend.at(1).get<int>()};
    }

    std::unique_ptr<SceneHarness> m_Harness;
    bool m_Loaded = false;
};

TEST_F(SceneTextFilesTest, BlendingFilesRunInOrderOnWholeNamesAndSkipBadLines)
{
    WriteFiles({{"alphablend_disable.txt", "Wall01\nRock01\n"},
                {"alphablend_enable.txt", "Bush(\nTree\nBush01\nRock01\n"},
                {"blendadd_enable.txt", "Rock01\n"}});
    Start();
    ASSERT_TRUE(m_Loaded);

    const std::pair<const char*, Blend> cases[] = {
        {"Tree01", kModulate}, // "Tree" is not the whole name
        {"Bush01", kAlpha},    // after the bad line above it
        {"Rock01", kAdd},      // in all three files: the last one wins
        {"Wall01", kOpaque},
    };
    for (const auto& [entity, blend] : cases)
    {
        for (int technique : {0, 1})
            EXPECT_EQ(blend, BlendOf(entity, technique)) << entity << " technique " << technique;
    }
    EXPECT_TRUE(m_Harness->Log().Contains("alphablend_enable.txt:1:")) << "the bad line is told with file and line";
}

TEST_F(SceneTextFilesTest, AnExpressionCoveringTheWholeNameMatches)
{
    WriteFiles({{"alphablend_enable.txt", "Tree.*\n"}});
    Start();
    ASSERT_TRUE(m_Loaded);
    EXPECT_EQ(kAlpha, BlendOf("Tree01"));
    EXPECT_EQ(kModulate, BlendOf("Bush01"));
}

TEST_F(SceneTextFilesTest, CustomFogNeedsTheFogDisableFile)
{
    struct Case
    {
        const char* name;
        std::map<std::string, std::string> files;
        bool wallOverride;
        bool rockCustom;
    };
    const Case cases[] = {
        {"custom only", {{"custom_fog.txt", "Rock01\n"}}, false, false},
        {"empty disable", {{"fog_disable.txt", ""}, {"custom_fog.txt", "Rock01\n"}}, false, true},
        {"both", {{"fog_disable.txt", "Wall01\n"}, {"custom_fog.txt", "Rock01\n"}}, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EnterTestWorkingFolder();
        WriteFiles(c.files);
        Start("Fog.Mode 1\nFog.Density 0.00001\nFog.ColorR 0.6\nFog.ColorG 0.7\nFog.ColorB 0.8\n"
              "Fog.Custom.Density 0.25\n");
        ASSERT_TRUE(m_Loaded);

        const nlohmann::json wall = FirstPassOf("Wall01").at("fog");
        EXPECT_EQ(c.wallOverride, wall.at("override").get<bool>());
        if (c.wallOverride)
        {
            EXPECT_EQ(int(Ogre::FOG_NONE), wall.at("mode"));
            EXPECT_EQ(nlohmann::json::array({1.0, 1.0, 1.0, 1.0}), wall.at("colour"));
        }
        // Only pass 0 of technique 0 takes the fog.
        EXPECT_FALSE(FirstPassOf("Wall01", 1).at("fog").at("override").get<bool>());

        const nlohmann::json rock = FirstPassOf("Rock01").at("fog");
        EXPECT_EQ(c.rockCustom, rock.at("override").get<bool>());
        if (c.rockCustom)
        {
            EXPECT_EQ(int(Ogre::FOG_LINEAR), rock.at("mode"));
            EXPECT_EQ(0.25, rock.at("density"));
            EXPECT_EQ(nlohmann::json::array({0.6, 0.7, 0.8, 1.0}), rock.at("colour"));
            // A new density shows with the next fog colour.
            m_Harness->App()->tuning.SetParameter("Fog.Custom.Density", 0.5f);
            EXPECT_EQ(0.25, FirstPassOf("Rock01").at("fog").at("density"));
            m_Harness->App()->tuning.SetParameter("Fog.ColorR", 0.1f);
            EXPECT_EQ(0.5, FirstPassOf("Rock01").at("fog").at("density"));
        }
        m_Harness.reset();
    }
}

TEST_F(SceneTextFilesTest, MipmapBiasReachesSamplersAndProgramsThatTakeIt)
{
    WriteFiles({{"mipmap_bias.txt", "[\nLayered_Stone\nWall01\n"}});
    Start("Fog.Mode 1\nMipMapLODBias 1.5\n");
    ASSERT_TRUE(m_Loaded);

    const auto expectBias = [this](double bias) {
        const nlohmann::json layered = FirstPassOf("Layered_Stone");
        for (const nlohmann::json& unit : layered.at("textureUnits"))
            EXPECT_EQ(bias, unit.at("mipmapBias")) << unit.at("name");
        // The multi-texture template leaves the bias to its samplers.
        EXPECT_FALSE(layered.at("fragmentProgram").at("constants").contains("mipmapBias"));
        const nlohmann::json wall = FirstPassOf("Wall01");
        EXPECT_EQ(bias, wall.at("textureUnits").at(0).at("mipmapBias"));
        EXPECT_EQ(nlohmann::json::array({bias}), wall.at("fragmentProgram").at("constants").at("mipmapBias"));
        // Samplers are per unit: a material that is not listed keeps its bias.
        EXPECT_EQ(0.0, FirstPassOf("bb_Tree").at("textureUnits").at(0).at("mipmapBias"));
    };
    expectBias(1.5);
    EXPECT_TRUE(m_Harness->Log().Contains("mipmap_bias.txt:1:"));

    m_Harness->App()->tuning.SetParameter("MipMapLODBias", -0.5f);
    expectBias(-0.5);
}

TEST_F(SceneTextFilesTest, ColourRampsTintMultiTextureMaterialsWithPrograms)
{
    // The loader names the multi-texture material; find it first.
    Start();
    ASSERT_TRUE(m_Loaded);
    const std::string layered =
        m_Harness->Dump().at("entities").at("Layered_Stone").at("materials").at(0).get<std::string>();
    m_Harness.reset();

    EnterTestWorkingFolder();
    WriteFiles({{"ColorRamp.txt", "MultiMaterials." + layered + ".ColorRamp.Min 0.2\n"}});
    TextFileScene* scene = Start();
    ASSERT_TRUE(m_Loaded);
    EXPECT_EQ(nlohmann::json::array({0.2, 1.0}),
              FirstPassOf("Layered_Stone").at("fragmentProgram").at("constants").at("colorRamp"));

    TuningControl& ramps = *scene->m_ColourRamps;
    EXPECT_EQ(1.0f, ramps.GetParameterRecord("MultiMaterials." + layered + ".ColorRamp.Max").Value);
    EXPECT_FALSE(ramps.HasParameter("MultiMaterials.TextFile_PlainLayers.ColorRamp.Min"));

    ramps.SetParameter("MultiMaterials." + layered + ".ColorRamp.Max", 0.6f);
    EXPECT_EQ(nlohmann::json::array({0.2, 0.6}),
              FirstPassOf("Layered_Stone").at("fragmentProgram").at("constants").at("colorRamp"));
}

TEST_F(SceneTextFilesTest, TheMultiTextureProgramDrawsTheRamp)
{
    TextFileScene* scene = Start();
    ASSERT_TRUE(m_Loaded);
    m_Harness->Frame();
    Ogre::Camera* camera = scene->camera;
    const Ogre::Vector3 centre =
        scene->sceneManager->getEntity("Layered_Stone")->getParentSceneNode()->_getDerivedPosition();
    const auto [x, y] = ScreenPixel(*m_Harness, camera, centre);
    ASSERT_LT(x, m_Harness->Width());
    ASSERT_LT(y, m_Harness->Height());
    // Grey stone (128) times the light detail layer (200), fogged a little.
    const uint32_t plain = m_Harness->PixelAt(x, y);
    EXPECT_TRUE(PixelNear(plain, Ogre::ColourValue(100 / 255.0f, 100 / 255.0f, 100 / 255.0f), 12)) << std::hex << plain;

    const std::string layered =
        m_Harness->Dump().at("entities").at("Layered_Stone").at("materials").at(0).get<std::string>();
    scene->m_ColourRamps->SetParameter("MultiMaterials." + layered + ".ColorRamp.Max", 0.0f);
    m_Harness->Frame();
    const uint32_t dark = m_Harness->PixelAt(x, y);
    for (const int shift : {16, 8, 0})
        EXPECT_LT((dark >> shift) & 0xFF, 30u) << std::hex << dark;
}
