// The Fennmarch festival walk on its kit under the harness: the shadow
// option, the material steps, the units' colours, the sun and the unit
// shadows drawn, blurred and projected on the meadow.
#include "WalkScene.h"

#include "Walks/Fennmarch/Fennmarch.h"

#include "Common/Tuning/OncePerProcess.h"

#include <CRandomBlur.h>
#include <TestPaths.h>

#include <OgreEntity.h>
#include <OgreGpuProgramParams.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgreMaterialManager.h>
#include <OgreMeshManager.h>
#include <OgrePass.h>
#include <OgreRenderTexture.h>
#include <OgreSceneManager.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureManager.h>
#include <OgreTextureUnitState.h>
#include <OgreViewport.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace
{
Fennmarch& FennmarchSceneOf(const SceneHarness& harness)
{
    return *static_cast<Fennmarch*>(harness.App());
}

// Sun and shadow values are kept for the process: every test starts as a new process would.
class FennmarchSceneTest : public ::testing::Test
{
protected:
    void SetUp() override { ForgetValuesReadOncePerProcess(); }
    void TearDown() override { ForgetValuesReadOncePerProcess(); }
};

std::unique_ptr<SceneHarness> LoadFennmarch(WalkScene walk, Fennmarch* scene = new Fennmarch())
{
    walk.Option("EnableShadows", "true");
    return walk.Load(scene);
}

Ogre::Pass* FennmarchFirstPassOf(const std::string& material)
{
    return Ogre::MaterialManager::getSingleton().getByName(material, Ogre::RGN_AUTODETECT)->getTechnique(0)->getPass(0);
}

// The point-light skin's own fragment program.
const char* const kSkinProgram = "UnitTemplates/SkinFragmentProgram";

// The festival without the sun's dummy.
class SunlessFennmarch : public Fennmarch
{
public:
    bool LoadScene() override
    {
        Fennmarch::LoadScene();
        sceneManager->destroySceneNode("Dummy_sun01");
        return true;
    }
};

}

TEST_F(FennmarchSceneTest, ShadowsAreOnOnlyForAnEngineTrueText)
{
    const struct
    {
        const char* value; // null: no option
        bool shadows;
    } cases[] = {{"yes", true}, {"true", true}, {"maybe", false}, {nullptr, false}, {"off", false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.value ? c.value : "(no option)");
        WalkScene walk("FennmarchWallpaper");
        if (c.value)
            walk.Option("EnableShadows", c.value);
        auto harness = walk.Load(new Fennmarch());
        ASSERT_TRUE(harness);
        Fennmarch& scene = FennmarchSceneOf(*harness);
        Ogre::SceneManager* manager = scene.sceneManager;
        EXPECT_EQ(c.shadows, scene.AreShadowsEnabled());
        EXPECT_EQ(c.shadows, scene.GetShadows() != nullptr) << "no cameras, textures or blurs without shadows";
        EXPECT_EQ(c.shadows, manager->hasEntity("Ground01_shadow")) << "no twin without shadows";
        harness->Frame(2);
    }
}

TEST_F(FennmarchSceneTest, FixedFunctionPassesTakeNoLightAndTheUnitsWearColouredSkins)
{
    auto harness = LoadFennmarch(WalkScene("FennmarchWallpaper"));
    ASSERT_TRUE(harness);
    Fennmarch& scene = FennmarchSceneOf(*harness);
    EXPECT_EQ(0u, FennmarchFirstPassOf("Fence_plain")->getLightMask());
    EXPECT_NE(0u, FennmarchFirstPassOf("Rabbit_blue")->getLightMask()) << "a programmable pass keeps its mask";
    EXPECT_FALSE(scene.sceneManager->getEntity("Stone_underwater01")->getVisible()) << ".*underwater.* is hidden";

    Ogre::TextureUnitState* mask = FennmarchFirstPassOf("DiffuseSkinPointLight")->getTextureUnitState("LightMask");
    ASSERT_NE(nullptr, mask);
    EXPECT_NE(std::string::npos, mask->getTextureName().find("Unitcolors01")) << mask->getTextureName();
    EXPECT_NE(kSkinProgram, FennmarchFirstPassOf("DiffuseSkinPointLight")->getFragmentProgramName()) << "the USE_LIGHT_MASK variant";
    EXPECT_EQ(8u, scene.GetShadowCasters().size()) << "six rabbits and two chicks";
    for (const char* rabbit : {"Rabbit_blue", "Rabbit_velvet", "Rabbit_yellow"})
        EXPECT_NE(nullptr, FennmarchFirstPassOf(rabbit)->getTextureUnitState("LightMask")) << rabbit;
    // The backgrounds draw early and unfogged.
    Ogre::Entity* background = scene.sceneManager->getEntity("Background01");
    EXPECT_EQ(20, background->getRenderQueueGroup());
    EXPECT_EQ(Ogre::FOG_NONE, background->getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(0)->getFogMode());
    harness->Frame(2);
}

// The units' colour picture lies over the scene: the skin's program takes
// the scene's width from the values.
TEST_F(FennmarchSceneTest, TheColouredSkinsTakeTheScenesSize)
{
    auto harness = LoadFennmarch(WalkScene("FennmarchWallpaper"));
    ASSERT_TRUE(harness);
    harness->Frame(1);
    for (const char* rabbit : {"Rabbit_blue", "Rabbit_yellow"})
    {
        SCOPED_TRACE(rabbit);
        Ogre::Pass* pass = FennmarchFirstPassOf(rabbit);
        ASSERT_TRUE(pass->hasVertexProgram());
        const Ogre::GpuProgramParametersSharedPtr parameters = pass->getVertexProgramParameters();
        const Ogre::GpuConstantDefinition* size = parameters->_findNamedConstantDefinition("SceneSize");
        ASSERT_NE(nullptr, size) << "the program reads it";
        EXPECT_EQ(12000.0f, parameters->getFloatConstantList()[size->physicalIndex]) << "the kit's value";
    }
}

TEST_F(FennmarchSceneTest, WithoutTheColourPictureTheSkinKeepsItsPrograms)
{
    // The kit without "Unitcolors01.dds".
    const std::string folder = TestPaths::MakeTempDir("fennmarch-colourless");
    std::filesystem::copy(SceneKits::FolderOf("FennmarchWallpaper"), folder,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    std::filesystem::remove(folder + "/Textures/Unitcolors01.dds");
    WalkScene walk("FennmarchWallpaper");
    EnterTestWorkingFolder();
    walk.options.AddContentFolder(folder);
    walk.options.options["EnableShadows"] = "true";
    SceneHarness harness(new Fennmarch(), walk.options);
    ASSERT_TRUE(harness.Load());
    Ogre::Pass* skin = FennmarchFirstPassOf("DiffuseSkinPointLight");
    EXPECT_EQ(kSkinProgram, skin->getFragmentProgramName()) << "no USE_LIGHT_MASK variant";
    EXPECT_EQ("", skin->getTextureUnitState("LightMask")->getTextureName());
}

TEST_F(FennmarchSceneTest, TheSunTurnsFacingTheCameraAndNamesItsMeshesAcrossScenes)
{
    int first = 0;
    {
        auto harness = LoadFennmarch(WalkScene("FennmarchWallpaper"));
        ASSERT_TRUE(harness);
        const FennmarchNS::SunBillboards& sun = FennmarchSceneOf(*harness).GetSun();
        ASSERT_NE(nullptr, sun.Sun());
        ASSERT_NE(nullptr, sun.Halo());
        first = std::stoi(sun.Sun()->GetMesh()->getName().substr(9));
        EXPECT_EQ("BillBoard" + std::to_string(first + 1), sun.Halo()->GetMesh()->getName());
        EXPECT_EQ(0, sun.Sun()->GetMaterial()->getName().rfind("Billboard", 0));
        EXPECT_EQ(30, sun.Sun()->GetEntity()->getRenderQueueGroup());
        harness->Frame(2);
        // The kit's disc is 1600 across: its diagonal is 1600·√2.
        const Ogre::Vector3* corners = sun.Sun()->Corners();
        EXPECT_NEAR(1600.0f * std::sqrt(2.0f), corners[0].distance(corners[2]), 1.0f);
        EXPECT_NEAR(4200.0f * std::sqrt(2.0f), sun.Halo()->Corners()[0].distance(sun.Halo()->Corners()[2]), 1.0f);
    }
    auto second = LoadFennmarch(WalkScene("FennmarchWallpaper"));
    ASSERT_TRUE(second);
    EXPECT_EQ("BillBoard" + std::to_string(first + 2), FennmarchSceneOf(*second).GetSun().Sun()->GetMesh()->getName());
    EXPECT_EQ("BillBoard" + std::to_string(first + 3), FennmarchSceneOf(*second).GetSun().Halo()->GetMesh()->getName());
}

TEST_F(FennmarchSceneTest, WithoutSizesOrItsDummyTheSunShowsNothing)
{
    {
        auto harness = LoadFennmarch(WalkScene("FennmarchWallpaper").Values({"Sun.Size", "Sun.HaloSize"}));
        ASSERT_TRUE(harness);
        harness->Frame(2);
        const FennmarchNS::SunBillboards& sun = FennmarchSceneOf(*harness).GetSun();
        for (const FennmarchNS::BillBoard* square : {sun.Sun(), sun.Halo()})
            EXPECT_EQ(0.0f, square->Corners()[0].distance(square->Corners()[2])) << "collapsed to its centre";
    }
    auto sunless = LoadFennmarch(WalkScene("FennmarchWallpaper"), new SunlessFennmarch());
    ASSERT_TRUE(sunless);
    EXPECT_EQ(nullptr, FennmarchSceneOf(*sunless).GetSun().Sun());
    sunless->Frame(2);
}

TEST_F(FennmarchSceneTest, TheUnitsShadeBothPicturesWhereTheyStandAndHiddenOnesDoNot)
{
    auto harness = LoadFennmarch(WalkScene("FennmarchWallpaper"));
    ASSERT_TRUE(harness);
    Fennmarch& scene = FennmarchSceneOf(*harness);
    const FennmarchNS::UnitShadows* shadows = scene.GetShadows();
    ASSERT_NE(nullptr, shadows);
    ASSERT_TRUE(shadows->IsActive());
    harness->Frame(2);
    for (ProjectedShadowPass* pass : {shadows->Direct(), shadows->Ambient()})
    {
        SCOPED_TRACE(pass->GetCamera()->getName());
        size_t width = 0;
        const std::vector<int> red = RedOf(pass->GetTexture(), width);
        EXPECT_NEAR(128, red.front(), 2) << "a corner keeps the clear grey";
        EXPECT_NEAR(128, red.back(), 2);
        EXPECT_LT(*std::min_element(red.begin(), red.end()), 110) << "the units darken the grey";
    }

    for (Ogre::Entity* caster : scene.GetShadowCasters())
        caster->setVisible(false);
    harness->Frame(1);
    for (ProjectedShadowPass* pass : {shadows->Direct(), shadows->Ambient()})
    {
        size_t width = 0;
        const std::vector<int> red = RedOf(pass->GetTexture(), width);
        EXPECT_GE(*std::min_element(red.begin(), red.end()), 126) << "hidden units cast nothing";
    }
}

// The units walk: each frame a shadow picture holds more than the grey only
// where the pass says it drew, and the blur, drawing again only what depends
// on where the units stand now or stood before, gives the picture of a blur
// of the whole; a marked corner far from the units stays as it was.
TEST_F(FennmarchSceneTest, TheBlursDrawAgainAroundTheUnitsAloneAndGiveTheWholeBlursPicture)
{
    auto harness = LoadFennmarch(WalkScene("FennmarchWallpaper"));
    ASSERT_TRUE(harness);
    const FennmarchNS::UnitShadows* shadows = FennmarchSceneOf(*harness).GetShadows();
    ASSERT_TRUE(shadows && shadows->IsActive());
    harness->Frame(2);
    const std::vector<ProjectedShadowPass*> passes = {shadows->Direct(), shadows->Ambient()};
    for (int frame = 0; frame < 8; ++frame)
    {
        harness->Frame(1);
        for (ProjectedShadowPass* pass : passes)
        {
            SCOPED_TRACE(pass->GetCamera()->getName() + ", frame " + std::to_string(frame));
            const Ogre::FloatRect area = pass->DrawnArea();
            const std::vector<uint8_t> picture = BytesOf(pass->GetTexture());
            const size_t width = pass->GetTexture()->getWidth();
            const size_t height = picture.size() / 4 / width;
            size_t shaded = 0;
            size_t shadedOutside = 0;
            for (size_t at = 0; at < picture.size(); at += 4)
            {
                if (picture[at] >= 126)
                    continue;
                ++shaded;
                const float u = (float(at / 4 % width) + 0.5f) / float(width);
                const float v = (float(at / 4 / width) + 0.5f) / float(height);
                shadedOutside += u < area.left || u > area.right || v < area.top || v > area.bottom ? 1 : 0;
            }
            EXPECT_GT(shaded, 0u);
            EXPECT_EQ(0u, shadedOutside);

            CRandomBlur* blur = pass->GetBlur();
            const Ogre::TexturePtr result = pass->Result();
            const std::vector<uint8_t> around = BytesOf(result);
            blur->sourceChanged = true;
            ASSERT_EQ(result, blur->Render());
            EXPECT_EQ(around, BytesOf(result)) << "the picture of the whole blur";
        }
    }

    const Ogre::TexturePtr result = passes[0]->Result();
    Ogre::RenderTarget* target = result->getBuffer()->getRenderTarget();
    // A viewport of a corner tenth alone clears only its pixels.
    target->addViewport(passes[0]->GetCamera(), 1, 0.0f, 0.0f, 0.1f, 0.1f)
        ->clear(Ogre::FBT_COLOUR, Ogre::ColourValue(1.0f, 0.0f, 1.0f, 1.0f));
    target->removeViewport(1);
    harness->Frame(1);
    ASSERT_EQ(result, passes[0]->Result());
    const std::vector<uint8_t> blurred = BytesOf(result);
    EXPECT_EQ(255, blurred[0]);
    EXPECT_EQ(0, blurred[1]);
    EXPECT_EQ(255, blurred[2]);
}

TEST_F(FennmarchSceneTest, TheReceiversTwinsSitOneQueueUpWithTheBlurredPictures)
{
    auto harness = LoadFennmarch(WalkScene("FennmarchWallpaper"));
    ASSERT_TRUE(harness);
    Fennmarch& scene = FennmarchSceneOf(*harness);
    harness->Frame(2);
    const FennmarchNS::UnitShadows* shadows = scene.GetShadows();
    ASSERT_NE(nullptr, shadows);
    for (const char* receiver : {"Ground01", "Meadow01"})
    {
        SCOPED_TRACE(receiver);
        Ogre::Entity* original = scene.sceneManager->getEntity(receiver);
        Ogre::Entity* twin = scene.sceneManager->getEntity(std::string(receiver) + "_shadow");
        EXPECT_EQ(original->getRenderQueueGroup() + 1, twin->getRenderQueueGroup());
        EXPECT_EQ(original->getVisible(), twin->getVisible());
        const Ogre::MaterialPtr material = twin->getSubEntity(0)->getMaterial();
        EXPECT_EQ(original->getSubEntity(0)->getMaterialName() + "_shadow", material->getName());
        Ogre::Pass* pass = material->getTechnique(0)->getPass(0);
        const auto blurredBy = [](ProjectedShadowPass* from, const std::string& texture) {
            CRandomBlur* blur = from->GetBlur();
            return blur && (texture == blur->GetTexture(0)->getName() || texture == blur->GetTexture(1)->getName());
        };
        EXPECT_TRUE(blurredBy(shadows->Direct(), pass->getTextureUnitState("Direct")->getTextureName()));
        EXPECT_TRUE(blurredBy(shadows->Ambient(), pass->getTextureUnitState("Ambient")->getTextureName()));
    }
}

// A second owner of the unit shadows on the same scene (the shadows made
// again) finds the twins and their materials the first one made.
TEST_F(FennmarchSceneTest, ASecondUnitShadowsOnTheSceneTakesTheFirstsTwins)
{
    auto harness = LoadFennmarch(WalkScene("FennmarchWallpaper"));
    ASSERT_TRUE(harness);
    Fennmarch& scene = FennmarchSceneOf(*harness);
    ASSERT_NE(nullptr, scene.GetShadows());
    const FennmarchNS::UnitShadows second(scene.sceneManager, scene.camera, &scene.tuning);
    ASSERT_TRUE(second.IsActive());
    EXPECT_EQ(scene.GetShadows()->Receivers().Twins(), second.Receivers().Twins());
    harness->Frame(2);
}

TEST_F(FennmarchSceneTest, ShadowSizesThatAreNoPowersOfTwoGiveNoShadowsAndOneLine)
{
    for (const char* width : {"0", "300"})
    {
        SCOPED_TRACE(width);
        const std::string value = std::string("Shadow.Texture.Width ") + width + "\n";
        auto harness = LoadFennmarch(WalkScene("FennmarchWallpaper").Values({"Shadow.Texture.Width"}, value));
        ASSERT_TRUE(harness);
        const FennmarchNS::UnitShadows* shadows = FennmarchSceneOf(*harness).GetShadows();
        ASSERT_NE(nullptr, shadows);
        EXPECT_FALSE(shadows->IsActive());
        EXPECT_EQ(nullptr, shadows->Direct()) << "no camera, texture or blur";
        EXPECT_FALSE(FennmarchSceneOf(*harness).sceneManager->hasEntity("Ground01_shadow"));
        const auto& lines = harness->Log().Lines();
        EXPECT_EQ(1, std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
                      return line.find("no powers of two") != std::string::npos;
                  }));
        harness->Frame(2);
    }
}

TEST_F(FennmarchSceneTest, AReceiverListSpelledOtherwiseIsFound)
{
    const std::string folder = TestPaths::MakeTempDir("fennmarch-spelling");
    std::filesystem::copy(SceneKits::FolderOf("FennmarchWallpaper"), folder,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    std::filesystem::rename(folder + "/Shadowed.txt", folder + "/shadowed.TXT");
    WalkScene walk("FennmarchWallpaper");
    EnterTestWorkingFolder();
    walk.options.AddContentFolder(folder);
    walk.options.options["EnableShadows"] = "true";
    SceneHarness harness(new Fennmarch(), walk.options);
    ASSERT_TRUE(harness.Load());
    EXPECT_EQ("shadowed.TXT", FennmarchNS::UnitShadows::ReceiverListName());
    EXPECT_TRUE(harness.App()->sceneManager->hasEntity("Ground01_shadow"));
}

// The engine's managers outlive what a scene makes: a shadow pass with its
// blur and the sun's squares must not stay behind in them when they go.
TEST_F(FennmarchSceneTest, AShadowPassWithItsBlurAndTheSunTakeTheirPicturesMeshesAndMaterialsWithThem)
{
    auto harness = LoadFennmarch(WalkScene("FennmarchWallpaper"));
    ASSERT_TRUE(harness);
    Fennmarch& scene = FennmarchSceneOf(*harness);
    std::vector<std::string> textures;
    std::vector<std::string> meshes;
    std::vector<std::string> materials;
    {
        ProjectedShadowPass::Settings settings;
        settings.camera = "Camera_DirectShadow";
        ProjectedShadowPass pass(scene.sceneManager, scene.camera, &scene.tuning, settings);
        ASSERT_TRUE(pass.IsActive());
        ASSERT_NE(nullptr, pass.GetBlur());
        pass.Render({{scene.GetShadowCasters(), nullptr}});
        pass.Result();
        textures.push_back(pass.GetTexture()->getName());
        textures.push_back(pass.GetBlur()->GetTexture(0)->getName());
        textures.push_back(pass.GetBlur()->GetTexture(1)->getName());
        FennmarchNS::SunBillboards sun;
        sun.Init(scene.sceneManager);
        sun.Update(scene, scene.GetCurrentCamera());
        for (const FennmarchNS::BillBoard* square : {sun.Sun(), sun.Halo()})
        {
            ASSERT_NE(nullptr, square);
            meshes.push_back(square->GetMesh()->getName());
            materials.push_back(square->GetMaterial()->getName());
        }
    }
    for (const std::string& texture : textures)
        EXPECT_FALSE(Ogre::TextureManager::getSingleton().resourceExists(texture, Ogre::RGN_AUTODETECT)) << texture;
    for (const std::string& mesh : meshes)
        EXPECT_FALSE(Ogre::MeshManager::getSingleton().resourceExists(mesh, Ogre::RGN_AUTODETECT)) << mesh;
    for (const std::string& material : materials)
        EXPECT_FALSE(Ogre::MaterialManager::getSingleton().resourceExists(material, Ogre::RGN_AUTODETECT)) << material;
    harness->Frame(2);
}
