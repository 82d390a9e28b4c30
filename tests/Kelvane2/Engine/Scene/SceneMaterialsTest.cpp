#include "GLRenderRoot.h"
#include "LogCapture.h"
#include "SolidImage.h"
#include "TextureFileWriter.h"

#include <CSceneLoader.h>
#include <MaterialMetadataStorage.h>
#include <SceneFileBuilder.h>
#include <TestPaths.h>

#include <OgreGpuProgram.h>
#include <OgreImage.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreRenderSystem.h>
#include <OgreResourceGroupManager.h>
#include <OgreRoot.h>
#include <OgreTechnique.h>
#include <OgreTextureManager.h>
#include <OgreTextureUnitState.h>

#include <gtest/gtest.h>

#include <fstream>

namespace
{
using Maps = std::vector<SceneFileBuilder::TextureMapSpec>;

class SceneMaterialsTest : public ::testing::Test
{
protected:
    SceneMaterialsTest()
    {
        m_Root.AddFolder(TestPaths::SourceDir() + "/resources/Base/Materials");
        m_Folder = TestPaths::MakeTempDir("scenematerials");
        m_SceneFolder = TestPaths::MakeTempDir("scenefiles");
        m_Root.AddFolder(m_SceneFolder);
    }

    // A side x side image of one colour, encoded by extension ("png", "tga").
    static std::vector<uint8_t> Encoded(const Ogre::ColourValue& colour, const std::string& extension,
                                        uint32_t side = 4)
    {
        Ogre::DataStreamPtr stream = SolidImage(colour, side).encode(extension);
        std::vector<uint8_t> bytes(stream->size());
        stream->read(bytes.data(), bytes.size());
        return bytes;
    }

    void WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) const
    {
        std::ofstream(m_Folder + "/" + name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    // Makes the files written so far known to the resource groups.
    void PublishFiles() const
    {
        Ogre::ResourceGroupManager::getSingleton().addResourceLocation(m_Folder, "FileSystem", Ogre::RGN_DEFAULT);
    }

    void Load(const SceneFileBuilder& builder)
    {
        const std::string path = m_SceneFolder + "/Materials.SSS";
        ASSERT_TRUE(builder.Write(path));
        m_Loader.Load(path.c_str(), m_Root.GetSceneManager());
    }

    static Ogre::MaterialPtr Material(const std::string& name)
    {
        return Ogre::MaterialManager::getSingleton().getByName(name, Ogre::RGN_AUTODETECT);
    }
    static Ogre::Pass* FirstPass(const std::string& name) { return Material(name)->getTechnique(0)->getPass(0); }

    static bool SupportsDxt()
    {
        return Ogre::Root::getSingleton().getRenderSystem()->getCapabilities()->hasCapability(
            Ogre::RSC_TEXTURE_COMPRESSION_DXT);
    }

    GLRenderRoot m_Root;
    // Textures: known to the resources once published.
    std::string m_Folder;
    std::string m_SceneFolder;
    CSceneLoader m_Loader;
};

struct TemplateCase
{
    std::vector<std::string> typeNames;
    const char* templateName;
};

TEST_F(SceneMaterialsTest, TypeNamesSelectTheTemplate)
{
    const TemplateCase cases[] = {
        {{}, "Diffuse"},
        {{"Diffuse"}, "Diffuse"},
        {{"Specular", "Opacity"}, "Diffuse"},
        {{"Specular", "Environment", "Bump", "Diffuse"}, "Diffuse-Bump"},
        {{"Light", "Diffuse"}, "Diffuse-Lightmap"},
        {{"Diffuse", "Bump", "EnvAlpha"}, "Diffuse-Bump-EnvironmentAlpha"},
        {{"Diffuse-Bump-EnvironmentAlpha"}, "Diffuse-Bump-EnvironmentAlpha"},
        {{"DiffuseAlpha"}, "DiffuseAlpha"},
        {{"DiffuseAlpha", "Diffuse"}, "Diffuse-DiffuseAlpha"},
        {{"Diffuse", "Light", "Bump", "Bump"}, "Diffuse-Lightmap-Bump"},
        {{"Diffuse3", "Alpha", "DiffuseLightmap"}, "Diffuse3-DiffuseLightmap-Alpha"},
    };
    for (const TemplateCase& templateCase : cases)
        EXPECT_EQ(templateCase.templateName, m_Loader.GetTemplateMaterialName(templateCase.typeNames))
            << ::testing::PrintToString(templateCase.typeNames);
}

TEST_F(SceneMaterialsTest, TheAuthoredTemplatesCompile)
{
    for (const char* name : {"DiffuseAlpha", "DiffuseLightmap", "DiffuseAlphaLightmap", "Diffuse-Lightmap",
                             "DiffuseAlpha-Lightmap", "Diffuse-Bump", "Diffuse-Lightmap-Bump",
                             "Diffuse-Bump-EnvironmentAlpha", "Diffuse-Lightmap-Bump-EnvironmentAlpha"})
    {
        SCOPED_TRACE(name);
        Ogre::MaterialPtr material = Material(name);
        ASSERT_TRUE(material);
        material->load();
        ASSERT_FALSE(material->getSupportedTechniques().empty()) << material->getUnsupportedTechniquesExplanation();
        Ogre::Pass* pass = material->getSupportedTechniques()[0]->getPass(0);
        EXPECT_FALSE(pass->getVertexProgram()->hasCompileError());
        EXPECT_FALSE(pass->getFragmentProgram()->hasCompileError());
    }
}

// A surface's environment and highlight maps come from the scene file
// whatever the template: the units the template lacks are added after its
// own, so that its programs keep their samplers.
TEST_F(SceneMaterialsTest, EnvironmentAndSpecularMapsFillTheirUnits)
{
    for (const char* name : {"sea.png", "sea_n.png", "sky.png", "shine.png"})
        WriteFile(name, Encoded(Ogre::ColourValue::Blue, "png"));
    PublishFiles();
    SceneFileBuilder builder;
    builder.AddMaterial("Sea", {{"Diffuse", {"sea.png"}},
                                {"Bump", {"sea_n.png"}},
                                {"Environment", {"sky.png"}},
                                {"Specular", {"shine.png"}}});
    Load(builder);
    ASSERT_TRUE(Material("Sea"));
    Ogre::Pass* pass = FirstPass("Sea");
    const std::pair<const char*, const char*> units[] = {
        {"Diffuse", "sea.png"}, {"Bump", "sea_n.png"}, {"Environment", "sky.png"}, {"Specular", "shine.png"}};
    ASSERT_EQ(pass->getNumTextureUnitStates(), 4u);
    for (size_t index = 0; index < 4; ++index)
    {
        const Ogre::TextureUnitState* unit = pass->getTextureUnitState(index);
        EXPECT_EQ(units[index].first, unit->getName()) << index;
        EXPECT_EQ(units[index].second, unit->getTextureName()) << index;
    }
    EXPECT_EQ(FirstPass("Diffuse-Bump")->getNumTextureUnitStates(), 2u) << "the template stays as it is";
}

TEST_F(SceneMaterialsTest, DiffuseAndLightMapsFillACloneOfDiffuseLightmap)
{
    WriteFile("grass.png", Encoded(Ogre::ColourValue::Green, "png"));
    WriteFile("ground_lm.png", Encoded(Ogre::ColourValue::White, "png"));
    PublishFiles();
    SceneFileBuilder builder;
    ScenePack::Material& ground = builder.AddMaterial(
        "Ground", {{"Diffuse", {"grass.tga"}, 0, 2 << 2 | 1 << 4}, {"Light", {"ground_lm.tga"}, 1, 3 | 3 << 2}});
    ground.mutable_diffuse()->set_r(0.25f);
    ground.mutable_emissive()->set_b(0.5f);
    ground.set_alpharef(128);
    ground.set_twosided(true);
    builder.AddMaterial("Cutout", {{"DiffuseAlpha", {"grass.tga"}}}).set_alpharef(0);
    LogCapture log;
    Load(builder);

    ASSERT_EQ(2u, m_Loader.materials.size());
    EXPECT_EQ("Ground", m_Loader.materials[0]->getName());
    EXPECT_EQ(Ogre::RGN_DEFAULT, m_Loader.materials[0]->getGroup());
    Ogre::Pass* pass = FirstPass("Ground");
    EXPECT_EQ(FirstPass("Diffuse-Lightmap")->getFragmentProgramName(), pass->getFragmentProgramName());
    EXPECT_EQ(Ogre::ColourValue(0.25f, 1, 1, 1), pass->getDiffuse());
    EXPECT_EQ(Ogre::ColourValue(0, 0, 0.5f), pass->getSelfIllumination());
    EXPECT_EQ(Ogre::CMPF_GREATER, pass->getAlphaRejectFunction());
    EXPECT_EQ(128, pass->getAlphaRejectValue());
    EXPECT_EQ(Ogre::CULL_NONE, pass->getCullingMode());

    Ogre::TextureUnitState* diffuse = pass->getTextureUnitState("Diffuse");
    EXPECT_EQ("grass.png", diffuse->getTextureName());
    EXPECT_EQ(0u, diffuse->getTextureCoordSet());
    EXPECT_EQ(Ogre::TAM_CLAMP, diffuse->getTextureAddressingMode().u);
    EXPECT_EQ(Ogre::TAM_MIRROR, diffuse->getTextureAddressingMode().v);
    EXPECT_EQ(Ogre::FO_LINEAR, diffuse->getTextureFiltering(Ogre::FT_MIP));
    Ogre::TextureUnitState* lightmap = pass->getTextureUnitState("Lightmap");
    EXPECT_EQ("ground_lm.png", lightmap->getTextureName());
    EXPECT_EQ(1u, lightmap->getTextureCoordSet());
    // Bits 0-1 are not read.
    EXPECT_EQ(Ogre::TAM_BORDER, lightmap->getTextureAddressingMode().u);
    EXPECT_EQ(Ogre::TAM_WRAP, lightmap->getTextureAddressingMode().v);

    Ogre::Pass* cutout = FirstPass("Cutout");
    EXPECT_EQ(Ogre::CMPF_ALWAYS_PASS, cutout->getAlphaRejectFunction());
    EXPECT_EQ(0, cutout->getAlphaRejectValue());
    EXPECT_EQ(Ogre::CULL_ANTICLOCKWISE, cutout->getCullingMode());
    EXPECT_EQ("grass.png", cutout->getTextureUnitState("Diffuse")->getTextureName());

    EXPECT_TRUE(log.Contains("SceneLoader: 2 materials created."));
    EXPECT_TRUE(log.Contains("SceneLoader: 0 geom objects."));
    EXPECT_TRUE(log.Contains("SceneLoader: 0 cameras."));
    EXPECT_TRUE(log.Contains("SceneLoader: 0 lights."));
    EXPECT_TRUE(m_Loader.nodes.empty());
}

TEST_F(SceneMaterialsTest, TextureNamesPreferSupportedCompressedFiles)
{
    WriteFile("rock.dds", TextureFileWriter::Dds(8, 8, 4, "DXT5"));
    WriteFile("rock.png", Encoded(Ogre::ColourValue::Red, "png"));
    WriteFile("bark.jpg", Encoded(Ogre::ColourValue::Red, "png"));
    WriteFile("a.b.png", Encoded(Ogre::ColourValue::Red, "png"));
    PublishFiles();

    RecordProperty("DxtSupported", SupportsDxt());
    const std::string rock = SupportsDxt() ? "rock.dds" : "rock.png";
    const std::pair<const char*, std::string> found[] = {
        {"rock.tga", rock}, {"rock.dds", rock}, {"bark.tga", "bark.jpg"}, {"a.b.tga", "a.b.png"}};
    for (const auto& [name, expected] : found)
    {
        std::string resolved;
        EXPECT_TRUE(m_Loader.FindTextureImage(name, resolved)) << name;
        EXPECT_EQ(expected, resolved);
    }
    // Names come from scene files: a long one is no threat to the stack.
    const std::string longName = std::string(30000, 'a') + ".tga";
    for (const std::string& name : {std::string("rock"), std::string("missing.tga"), std::string("rock/"),
                                    std::string("ro\nck.tga"), longName})
    {
        std::string resolved;
        EXPECT_FALSE(m_Loader.FindTextureImage(name, resolved)) << name;
        EXPECT_EQ(name, resolved);
        EXPECT_FALSE(m_Loader.LoadTexture(name, resolved));
    }

    // LoadTexture creates the texture without reading it; the first use loads it.
    std::string resolved;
    ASSERT_TRUE(m_Loader.LoadTexture("rock.tga", resolved));
    Ogre::TexturePtr texture = Ogre::TextureManager::getSingleton().getByName(rock, Ogre::RGN_DEFAULT);
    ASSERT_TRUE(texture);
    EXPECT_FALSE(texture->isLoaded());
    texture->load();
    EXPECT_EQ(rock == "rock.dds" ? 8u : 4u, texture->getWidth());
    EXPECT_TRUE(m_Loader.LoadTexture("rock.tga", resolved));
}

TEST_F(SceneMaterialsTest, EverythingGoesIntoTheLoadersResourceGroup)
{
    WriteFile("grass.png", Encoded(Ogre::ColourValue::Green, "png"));
    PublishFiles();
    m_Loader.SetResourceGroup("SceneGroup");
    ASSERT_TRUE(Ogre::ResourceGroupManager::getSingleton().resourceGroupExists("SceneGroup"));
    SceneFileBuilder builder;
    builder.AddImage("decal.png", Encoded(Ogre::ColourValue::Blue, "png"));
    builder.AddMaterial("Lawn", {{"DiffuseAlpha", {"grass.tga"}}});
    builder.AddMaterial("Sticker", {{"DiffuseAlpha", {"decal.png"}}});
    Load(builder);

    EXPECT_EQ("SceneGroup", Material("Lawn")->getGroup());
    Ogre::TextureManager& textures = Ogre::TextureManager::getSingleton();
    EXPECT_TRUE(textures.getByName("grass.png", "SceneGroup"));
    EXPECT_TRUE(textures.getByName("decal.png", "SceneGroup"));
}

TEST_F(SceneMaterialsTest, AFailedTextureCreationIsReportedAsFailure)
{
    WriteFile("rock.png", Encoded(Ogre::ColourValue::Red, "png"));
    PublishFiles();
    m_Loader.resourceGroup = "NoSuchGroup";
    LogCapture log;
    std::string resolved;
    EXPECT_FALSE(m_Loader.LoadTexture("rock.tga", resolved));
    EXPECT_TRUE(log.Contains("While loading rock.png:"));
    EXPECT_FALSE(Ogre::TextureManager::getSingleton().getByName("rock.png", Ogre::RGN_AUTODETECT));
}

TEST_F(SceneMaterialsTest, EmbeddedImagesServeNamesTheResourcesLack)
{
    WriteFile("leaf.png", Encoded(Ogre::ColourValue::Green, "png"));
    PublishFiles();
    SceneFileBuilder builder;
    builder.AddImage("decal.png", Encoded(Ogre::ColourValue::Blue, "png", 8));
    builder.AddImage("leaf.png", Encoded(Ogre::ColourValue::Red, "png", 2));
    builder.AddImage("unused.png", Encoded(Ogre::ColourValue::Red, "png"));
    builder.AddImage("odd.dds", TextureFileWriter::Dds(12, 8, 3, "DXT5"));
    builder.AddMaterial("Sticker", {{"DiffuseAlpha", {"decal.png"}}});
    builder.AddMaterial("Foliage", {{"DiffuseAlpha", {"leaf.png"}}});
    if (SupportsDxt())
        builder.AddMaterial("Odd", {{"DiffuseAlpha", {"odd.dds"}}});
    LogCapture log;
    Load(builder);

    Ogre::TextureManager& textures = Ogre::TextureManager::getSingleton();
    EXPECT_EQ("decal.png", FirstPass("Sticker")->getTextureUnitState("Diffuse")->getTextureName());
    Ogre::TexturePtr decal = textures.getByName("decal.png", Ogre::RGN_DEFAULT);
    ASSERT_TRUE(decal);
    EXPECT_TRUE(decal->isLoaded());
    EXPECT_EQ(8u, decal->getWidth());
    // A file in the resources wins over an embedded image of the same name.
    textures.getByName("leaf.png", Ogre::RGN_DEFAULT)->load();
    EXPECT_EQ(4u, textures.getByName("leaf.png", Ogre::RGN_DEFAULT)->getWidth());
    // Images no material names are never decoded.
    EXPECT_FALSE(textures.getByName("unused.png", Ogre::RGN_AUTODETECT));
    EXPECT_TRUE(log.Contains("SceneLoader: 4 textures loaded."));
    if (SupportsDxt())
    {
        EXPECT_TRUE(log.Contains(
            "Warning: Non power of two texture odd.dds has 2 pregenerated mipmaps. Some layers may be blank."));
        EXPECT_TRUE(textures.getByName("odd.dds", Ogre::RGN_DEFAULT));
    }
}

TEST_F(SceneMaterialsTest, AnEmbeddedImageThatIsNoImageRaisesTheEngineException)
{
    SceneFileBuilder builder;
    const std::vector<uint8_t> png = Encoded(Ogre::ColourValue::Blue, "png", 8);
    builder.AddImage("broken.png", std::vector<uint8_t>(png.begin(), png.begin() + 20));
    builder.AddMaterial("Broken", {{"DiffuseAlpha", {"broken.png"}}});
    EXPECT_THROW(Load(builder), Ogre::Exception);
}

TEST_F(SceneMaterialsTest, AnimatedTexturesKeepTheFramesTheyCannotFind)
{
    WriteFile("f1.png", Encoded(Ogre::ColourValue::Red, "png"));
    WriteFile("f2.png", Encoded(Ogre::ColourValue::Green, "png"));
    PublishFiles();
    SceneFileBuilder builder;
    builder.AddImage("f3.png", Encoded(Ogre::ColourValue::Blue, "png"));
    builder.AddMaterial("Flicker", {{"DiffuseAlpha", {"f1.tga", "f2.tga", "f3.png", "ghost.tga"}}});
    LogCapture log;
    Load(builder);

    Ogre::TextureUnitState* unit = FirstPass("Flicker")->getTextureUnitState("Diffuse");
    ASSERT_EQ(4u, unit->getNumFrames());
    EXPECT_EQ("f1.png", unit->getFrameTextureName(0));
    EXPECT_EQ("f2.png", unit->getFrameTextureName(1));
    EXPECT_EQ("f3.png", unit->getFrameTextureName(2));
    EXPECT_EQ("ghost.tga", unit->getFrameTextureName(3));
    EXPECT_EQ(0u, unit->getCurrentFrame());
    EXPECT_TRUE(log.Contains("ERROR: Can't find texture ghost.tga"));
}

TEST_F(SceneMaterialsTest, MissingTemplatesAndTexturesAreLoggedAndLeaveNoMaterial)
{
    SceneFileBuilder builder;
    builder.AddMaterial("Shiny", {{"Bump", {"b.tga"}}, {"Alpha", {}}});
    builder.AddMaterial("Patchy", {{"DiffuseAlpha", {"nowhere.tga"}}});
    LogCapture log;
    Load(builder);

    EXPECT_TRUE(log.Contains("FAILED to find material Alpha-Bump (Shiny)"));
    EXPECT_TRUE(log.Contains("\tMaterialMapID: Bump (b.tga)"));
    EXPECT_TRUE(log.Contains("\tMaterialMapID: Alpha ()"));
    EXPECT_FALSE(Material("Shiny"));
    EXPECT_TRUE(log.Contains("SceneLoader: 2 materials created."));

    ASSERT_EQ(1u, m_Loader.materials.size());
    EXPECT_TRUE(log.Contains("ERROR: Can't find texture nowhere.tga"));
    EXPECT_EQ("", FirstPass("Patchy")->getTextureUnitState("Diffuse")->getTextureName());
}

TEST_F(SceneMaterialsTest, AKnownMaterialNameKeepsItsDefinition)
{
    Ogre::MaterialPtr kept = Material("DiffuseAlpha")->clone("Kept");
    kept->getTechnique(0)->getPass(0)->setDiffuse(Ogre::ColourValue::Red);
    SceneFileBuilder builder;
    builder.AddMaterial("Kept", {{"Diffuse", {}}, {"Light", {}}});
    builder.AddMaterial("Noted", {{"DiffuseAlpha", {}}}, R"({"diffuseMixMode": "SCREEN"})");
    Load(builder);

    EXPECT_EQ(Ogre::ColourValue::Red, FirstPass("Kept")->getDiffuse());
    EXPECT_EQ(nullptr, FirstPass("Kept")->getTextureUnitState("Lightmap"));
    ASSERT_EQ(1u, m_Loader.materials.size());
    EXPECT_EQ(R"({"diffuseMixMode": "SCREEN"})", MaterialMetadataStorage::Instance().GetMetadata("Noted"));
}
}
