// The monument landscape of every monument scene, on Solavine: the mountains'
// group and fog of their own, the sky gradient, the tiled rock texture and
// what a missing file does.
#include "MonumentScene.h"

#include "Monuments/Solavine/Solavine.h"

#include <TestRerun.h>
#include <TuningControl.h>

#include <OgreCamera.h>
#include <OgreGpuProgramParams.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgreRenderTexture.h>
#include <OgreTextureManager.h>
#include <OgreTextureUnitState.h>
#include <OgreViewport.h>

#include <algorithm>

namespace
{
class MonumentsBaseTest : public MonumentTest
{
};

std::unique_ptr<SceneHarness> LoadSolavine(MonumentScene scene = MonumentScene())
{
    if (scene.options.options.count("values.txt") == 0)
        scene.Values("Solavine_values.txt");
    return scene.Load(new Solavine());
}

size_t ZeroTileLines(SceneHarness& harness)
{
    const std::vector<std::string>& lines = harness.Log().Lines();
    return std::count_if(lines.begin(), lines.end(),
                         [](const std::string& line) { return line.find("a lightmap tile of 0") != std::string::npos; });
}

std::unique_ptr<SceneHarness> LoadWithMountainFog(const std::string& fogLines)
{
    MonumentScene scene;
    scene.Values("Solavine_values.txt", {"Fog.Mountains."}, fogLines);
    return LoadSolavine(scene);
}
}

TEST_F(MonumentsBaseTest, MountainsAndSkyGradientTakeTheirGroupsAndTheMountainsTheirFog)
{
    auto harness = LoadWithMountainFog("Fog.Mountains.Mode 3\nFog.Mountains.Density 0.25\n"
                                       "Fog.Mountains.LinearStart 100\nFog.Mountains.LinearEnd 900\n"
                                       "Fog.Mountains.ColorR 0.5\nFog.Mountains.ColorG 0.25\nFog.Mountains.ColorB 1\n");
    ASSERT_TRUE(harness);
    Solavine& scene = SceneOf<Solavine>(*harness);
    Ogre::SceneManager* sceneManager = scene.sceneManager;
    EXPECT_EQ("Solavine.SSS", scene.GetScenePack());

    // "Mountain0[12]" then "Mountain01": the first mountain is listed twice.
    std::vector<std::string> names;
    for (Ogre::Entity* entity : scene.GetBackgrounds())
        names.push_back(entity->getName());
    EXPECT_EQ((std::vector<std::string>{"Mountain01", "Mountain02", "Mountain01"}), names);
    for (const char* mountain : {"Mountain01", "Mountain02"})
        EXPECT_EQ(20, sceneManager->getEntity(mountain)->getRenderQueueGroup()) << mountain;
    EXPECT_EQ(18, sceneManager->getEntity("SkyGradient")->getRenderQueueGroup());
    EXPECT_NE(20, sceneManager->getEntity("Temple01")->getRenderQueueGroup());

    Ogre::Pass* fogged = FirstPassOf(sceneManager, "Mountain01");
    EXPECT_FALSE(fogged->getFogOverride()) << "no fog before the mountains are drawn";
    harness->Frame(2);
    ASSERT_TRUE(fogged->getFogOverride());
    EXPECT_EQ(Ogre::FOG_LINEAR, fogged->getFogMode());
    EXPECT_EQ(Ogre::ColourValue(0.5f, 0.25f, 1.0f, 1.0f), fogged->getFogColour());
    EXPECT_FLOAT_EQ(0.25f, fogged->getFogDensity());
    EXPECT_FLOAT_EQ(100.0f, fogged->getFogStart());
    EXPECT_FLOAT_EQ(900.0f, fogged->getFogEnd());
    // The programs were made for the mode: the linear copy draws the mountains.
    EXPECT_NE(std::string::npos, fogged->getVertexProgramName().find("_f3")) << fogged->getVertexProgramName();
    EXPECT_FALSE(FirstPassOf(sceneManager, "Temple01")->getFogOverride()) << "the scene's fog elsewhere";
    EXPECT_NE(nullptr, scene.music) << "the music of the kit";
}

TEST_F(MonumentsBaseTest, TheModeValueGivesTheFogModeByItsThresholds)
{
    const struct
    {
        const char* mode;
        Ogre::FogMode expected;
    } cases[] = {{"0.989", Ogre::FOG_NONE}, {"0.99", Ogre::FOG_EXP}, {"1.99", Ogre::FOG_EXP2},
                 {"2.99", Ogre::FOG_LINEAR}, {"-1", Ogre::FOG_NONE}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mode);
        ForgetValuesReadOncePerProcess();
        auto harness = LoadWithMountainFog(std::string("Fog.Mountains.Mode ") + c.mode + "\n");
        ASSERT_TRUE(harness);
        harness->Frame();
        Ogre::Pass* pass = FirstPassOf(harness->App()->sceneManager, "Mountain02");
        ASSERT_TRUE(pass->getFogOverride());
        EXPECT_EQ(c.expected, pass->getFogMode());
    }
}

TEST_F(MonumentsBaseTest, ARenderTextureDrawingTheMountainsGivesThemNoFog)
{
    auto harness = LoadWithMountainFog("Fog.Mountains.Mode 1\n");
    ASSERT_TRUE(harness);
    Solavine& scene = SceneOf<Solavine>(*harness);
    Ogre::TexturePtr texture = Ogre::TextureManager::getSingleton().createManual(
        "MountainView", "General", Ogre::TEX_TYPE_2D, 64, 64, 0, Ogre::PF_R8G8B8A8, Ogre::TU_RENDERTARGET);
    Ogre::RenderTexture* target = texture->getBuffer()->getRenderTarget();
    target->addViewport(scene.GetCurrentCamera());
    target->update();
    EXPECT_FALSE(FirstPassOf(scene.sceneManager, "Mountain01")->getFogOverride());
    harness->Frame();
    EXPECT_TRUE(FirstPassOf(scene.sceneManager, "Mountain01")->getFogOverride());
    target->removeAllViewports();
    Ogre::TextureManager::getSingleton().remove(texture);
}

TEST_F(MonumentsBaseTest, ALaterSceneOfTheProcessKeepsTheFirstScenesFog)
{
    if (TestRerun::InANewProcess())
        return;
    {
        auto first = LoadWithMountainFog("Fog.Mountains.Mode 1\nFog.Mountains.Density 0.5\nFog.Mountains.ColorG 1\n");
        ASSERT_TRUE(first);
        first->Frame();
    }
    auto second = LoadWithMountainFog("Fog.Mountains.Mode 3\nFog.Mountains.Density 0.1\nFog.Mountains.ColorR 1\n");
    ASSERT_TRUE(second);
    second->Frame();
    Ogre::Pass* pass = FirstPassOf(second->App()->sceneManager, "Mountain01");
    EXPECT_EQ(Ogre::FOG_EXP, pass->getFogMode());
    EXPECT_FLOAT_EQ(0.5f, pass->getFogDensity());
    EXPECT_EQ(Ogre::ColourValue(0.0f, 1.0f, 0.0f, 1.0f), pass->getFogColour());
}

TEST_F(MonumentsBaseTest, LandscapeMaterialsAreTiledOnceEach)
{
    MonumentScene values;
    values.Values("Solavine_values.txt", {"LightmapsTexCoord."},
                  "LightmapsTexCoord.TileX 8\nLightmapsTexCoord.TileY 16\n");
    auto harness = LoadSolavine(values);
    ASSERT_TRUE(harness);
    Solavine& scene = SceneOf<Solavine>(*harness);

    // Object01 and Object02 share "Lightmap": one clone, one link; Object03's own stays as it is.
    std::vector<std::string> tiled;
    for (const Ogre::MaterialPtr& material : scene.GetTiledMaterials())
        tiled.push_back(material->getName());
    EXPECT_EQ((std::vector<std::string>{"Lightmap", "RockTiled"}), tiled);

    Ogre::Pass* cloned = FirstPassOf(scene.sceneManager, "Object02");
    EXPECT_EQ("Diffuse-LightmapTiled", cloned->getParent()->getName());
    EXPECT_EQ("Rock_microtexture01.dds", cloned->getTextureUnitState("Lightmap")->getTextureName());
    EXPECT_EQ("Ground.png", cloned->getTextureUnitState("Diffuse")->getTextureName()) << "its own picture stays";
    const Ogre::GpuConstantDefinition& tile =
        cloned->getVertexProgramParameters()->getConstantDefinition("lightmapTile");
    const float* tiles = cloned->getVertexProgramParameters()->getFloatPointer(tile.physicalIndex);
    EXPECT_EQ(8.0f, tiles[0]);
    EXPECT_EQ(16.0f, tiles[1]);

    // Without "lightmapTile" the unit's texture scale tiles it.
    Ogre::TextureUnitState* scaled = FirstPassOf(scene.sceneManager, "Object03")->getTextureUnitState("Lightmap");
    EXPECT_FLOAT_EQ(1.0f / 8.0f, scaled->getTextureUScale());
    EXPECT_FLOAT_EQ(1.0f / 16.0f, scaled->getTextureVScale());

    // A tile of 0 (a value missing from the file) leaves that axis as it was, and says so once.
    harness->Log().Clear();
    scene.tuning.SetParameter("LightmapsTexCoord.TileX", 0.0f);
    scene.tuning.SetParameter("LightmapsTexCoord.TileY", 4.0f);
    EXPECT_FLOAT_EQ(1.0f / 8.0f, scaled->getTextureUScale());
    EXPECT_FLOAT_EQ(1.0f / 4.0f, scaled->getTextureVScale());
    EXPECT_EQ(1u, ZeroTileLines(*harness));
    scene.tuning.SetParameter("LightmapsTexCoord.TileY", 0.0f);
    EXPECT_FLOAT_EQ(1.0f / 4.0f, scaled->getTextureVScale());
    EXPECT_EQ(1u, ZeroTileLines(*harness)) << "once";
}

TEST_F(MonumentsBaseTest, WithoutTheMicroTextureNoMaterialIsCloned)
{
    MonumentScene scene;
    scene.Without({"Textures/Rock_microtexture01.dds"});
    auto harness = LoadSolavine(scene);
    ASSERT_TRUE(harness);
    Solavine& solavine = SceneOf<Solavine>(*harness);
    ASSERT_EQ(1u, solavine.GetTiledMaterials().size());
    EXPECT_EQ("RockTiled", solavine.GetTiledMaterials().front()->getName());
    EXPECT_EQ("Diffuse-Lightmap", FirstPassOf(solavine.sceneManager, "Object01")->getParent()->getName());
}

TEST_F(MonumentsBaseTest, WithoutTheMountainListTheSceneIsNotMade)
{
    MonumentScene scene;
    scene.Without({"Backgrounds.txt"});
    EXPECT_EQ(nullptr, LoadSolavine(scene));
}
