// The globe's content as the build writes it: the test pack loads with its
// node names, and its staged material draws the globe.
#include "KitGlobeScene.h"
#include "TestGlobeScene.h"

#include <HeadlessSceneRoot.h>
#include <HostTestTools.h>
#include <SceneHarness.h>
#include <TestPaths.h>

#include <CSceneLoader.h>

#include <OgreEntity.h>
#include <OgreGpuProgramParams.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace
{
std::string TestContentFolder()
{
    return TestPaths::BinDir() + "/TestData/Globe";
}

std::string GlobeContentFolder()
{
    return TestPaths::BinDir() + "/Resources/OrbellineLite";
}
}

TEST(GlobePacksTest, TheBuildWritesTheGlobeContentBesideItsStagedMaterials)
{
    for (const char* file : {"Globe.SSS", "Textures/GlobeDay.png", "Textures/Space/Stars.png",
                             "Materials/OrbellineLite.material", "Materials/OrbellineGlobe.frag"})
        EXPECT_TRUE(std::filesystem::is_regular_file(GlobeContentFolder() + "/" + file)) << file;
}

TEST(GlobePacksTest, TheTestPackLoadsWithoutRendererWithItsNodeNames)
{
    HeadlessSceneRoot root;
    root.AddFolder(TestContentFolder());
    CSceneLoader loader;
    loader.Load("TestGlobe.SSS", root.GetSceneManager());

    for (const char* name : {"Globe", "Markers", "Marker_Greenwich"})
        EXPECT_EQ(1u, loader.nodes.count(name)) << name;
    ASSERT_TRUE(root.GetSceneManager()->hasEntity("Globe"));
    Ogre::SceneNode* marker = root.GetSceneManager()->getSceneNode("Marker_Greenwich");
    EXPECT_EQ(root.GetSceneManager()->getSceneNode("Markers"), marker->getParentSceneNode());
    EXPECT_NEAR(1020.0f, marker->getPosition().x, 1e-3f) << "on the globe's surface at 0 N 0 E";
}

// Both globes hold every piece the globe scene looks for by name.
TEST(GlobePacksTest, TheGlobePacksLoadWithoutRendererWithEveryPieceTheSceneNames)
{
    const char* pieces[] = {"Continent_Africa", "Continent_Australia", "Continent_Eurasia", "Continent_North_America",
                            "Continent_S_Am_Euro_Islands", "Continent_Ocean_Poles", "Continent_Crimea",
                            "Continent_Crimea grey", "Seam01", "Ocean01", "Arctic01", "Antarctic01", "Pole_North",
                            "Pole_South", "Arctic_star01", "Antarctic_star01", "North_America 01", "Africa 01",
                            "Eurasia 01", "Australia 01", "Europa 01", "bb_Atlantic", "bb3_Pacific"};
    for (const char* pack : {"orbelline.SSS", "orbelline_low.SSS"})
    {
        HeadlessSceneRoot root;
        root.AddFolder(GlobeContentFolder());
        root.AddFolder(GlobeContentFolder() + "/Textures");
        CSceneLoader loader;
        loader.Load(pack, root.GetSceneManager());
        for (const char* piece : pieces)
            EXPECT_TRUE(root.GetSceneManager()->hasEntity(piece)) << pack << ": " << piece;
    }
}

// The sky packs hold what the sun, the sky and the atmosphere look for; the
// kit brings the files the globe scene reads beside them.
TEST(GlobePacksTest, TheSkyPacksLoadWithoutRendererWithTheirNames)
{
    const struct
    {
        const char* pack;
        std::vector<const char*> entities;
    } packs[] = {{"sun.SSS", {"bb2_Sun01"}},
                 {"space.SSS", {"Space01", "Space02", "Space03"}},
                 {"space_low.SSS", {"Space_low01"}},
                 {"planets.SSS", {"PLANET_Moon", "PLANET_Mars", "PLANET_Jupiter"}},
                 {"atmosphere.SSS", {"bb2_Atmosphere01"}}};
    for (const auto& pack : packs)
    {
        HeadlessSceneRoot root;
        root.AddFolder(GlobeContentFolder());
        CSceneLoader loader;
        loader.Load(pack.pack, root.GetSceneManager());
        for (const char* entity : pack.entities)
            EXPECT_TRUE(root.GetSceneManager()->hasEntity(entity)) << pack.pack << ": " << entity;
    }
    for (const char* file : {"values.txt", "Ondrelle.txt", "Marvessa.txt", "Civitane.txt", "Faunelle.txt",
                             "Florique.txt", "Textures/Points01.tga", "Textures/Points02.tga",
                             "Textures/OrbellineBaseZoomMap.tga", "Textures/ZoomMap-Ondrelle.tga",
                             "Textures/ZoomMap-Florique.tga", "Fonts/UTF16Font.fnt", "Fonts/UTF16Font_italic.fnt",
                             "Fonts/UTF16Font_ru.fnt", "Fonts/UTF16Font_italic_ru.fnt", "Fonts/OutlineUTF16Font.tga",
                             "Sounds/music01.ogg"})
        EXPECT_TRUE(std::filesystem::is_regular_file(GlobeContentFolder() + "/" + file)) << file;
}

// The staged GLSL programs compile and link on the renderer: the globe is
// drawn lit from its day map, ocean blue in the middle of the view (the
// camera looks at 0 N 90 W).
TEST(GlobePacksTest, TheStagedGlobeMaterialCompilesAndDrawsTheGlobe)
{
    EnterTestWorkingFolder();
    SceneHarnessOptions options;
    options.AddContentFolder(TestContentFolder());
    options.AddContentFolder(GlobeContentFolder());
    SceneHarness harness(new TestGlobeScene(), options);
    ASSERT_TRUE(harness.Load());
    harness.Frame(40);

    Ogre::MaterialPtr globe = Ogre::MaterialManager::getSingleton().getByName("OrbellineLite/Globe");
    ASSERT_TRUE(globe);
    EXPECT_EQ(globe, harness.App()->sceneManager->getEntity("Globe")->getSubEntity(0)->getMaterial());
    ASSERT_NE(nullptr, globe->getBestTechnique()) << ::testing::PrintToString(harness.Log().Lines());
    EXPECT_FALSE(harness.Log().Contains("Exception")) << ::testing::PrintToString(harness.Log().Lines());

    const uint32_t middle = harness.PixelAt(harness.Width() / 2, harness.Height() / 2);
    const uint32_t red = (middle >> 16) & 0xFF;
    const uint32_t blue = middle & 0xFF;
    EXPECT_GT(blue, red + 30) << "the Pacific at 0 N 90 W, lit: " << std::hex << middle;
    const uint32_t corner = harness.PixelAt(2, 2);
    EXPECT_NE(middle, corner) << "the globe stands out from the background";
}

// Each of the globe's own materials compiles and links, drawn on the globe's
// ocean, and takes every constant the globe writes into it.
TEST(GlobePacksTest, TheGlobeMaterialsCompileAndTakeEveryConstantTheGlobeWrites)
{
    EnterTestWorkingFolder();
    SceneHarnessOptions options;
    options.AddContentFolder(GlobeContentFolder());
    SceneHarness harness(new KitGlobeScene(), options);
    ASSERT_TRUE(harness.Load()) << ::testing::PrintToString(harness.Log().Lines());
    harness.Frame();
    harness.Log().Clear();

    const char* vertexConstants[] = {"v3AngleContortion", "heightParameters", "fogParameters", "fogScatteringColors",
                                     "v3StartVector", "nFogSectors", "time", "tcSet"};
    const char* fragmentConstants[] = {"alpha", "v4FogColor", "mipmapBias", "diffuseColor"};
    Ogre::SubEntity* ocean = harness.App()->sceneManager->getEntity("Ocean01")->getSubEntity(0);
    for (const char* name : {"OrbellineDiffuse", "OrbellineDiffuseAlpha", "OrbellineDiffuse-Alpha",
                             "OrbellineDiffuseAlpha-Lightmap", "OrbellineDiffuse-Bump", "OrbellineDiffuse-Lightmap",
                             "OrbellineDiffuse-Lightmap-Bump", "AtmosphereSimple", "DayNightAtmosphere",
                             "Mark", "TreeCrown", "TreeTrunk"})
    {
        Ogre::MaterialPtr material = Ogre::MaterialManager::getSingleton().getByName(name, Ogre::RGN_AUTODETECT);
        ASSERT_TRUE(material) << name;
        ocean->setMaterial(material);
        harness.Frame();
        ASSERT_NE(nullptr, material->getBestTechnique()) << name;
        Ogre::Pass* pass = material->getBestTechnique()->getPass(0);
        ASSERT_TRUE(pass->hasVertexProgram() && pass->hasFragmentProgram()) << name;
        for (const char* constant : vertexConstants)
            EXPECT_NE(nullptr, pass->getVertexProgramParameters()->_findNamedConstantDefinition(constant, false))
                << name << ": " << constant;
        for (const char* constant : fragmentConstants)
            EXPECT_NE(nullptr, pass->getFragmentProgramParameters()->_findNamedConstantDefinition(constant, false))
                << name << ": " << constant;
    }
    for (const std::string& line : harness.Log().Lines())
        EXPECT_EQ(std::string::npos, line.find("rror")) << line;
    EXPECT_EQ(100u, Ogre::MaterialManager::getSingleton()
                        .getByName("TreeCrown", Ogre::RGN_AUTODETECT)
                        ->getTechnique(0)
                        ->getPass(0)
                        ->getVertexProgramParameters()
                        ->_findNamedConstantDefinition("fogScatteringColors")
                        ->arraySize)
        << "a hundred scattering sectors";
}

// The globe's surface is opaque: its ocean and continents, plain textured or
// light-mapped, leave full coverage in the frame's alpha as well as their
// colour, so pictures of the globe show it as it is on screen.
TEST(GlobePacksTest, TheKitGlobesSurfaceDrawsOpaqueInItsOwnColours)
{
    EnterTestWorkingFolder();
    SceneHarnessOptions options;
    options.width = 64;
    options.height = 64;
    options.AddContentFolder(GlobeContentFolder());
    auto* scene = new KitGlobeScene();
    SceneHarness harness(scene, options);
    ASSERT_TRUE(harness.Load()) << ::testing::PrintToString(harness.Log().Lines());
    const struct
    {
        const char* what;
        float latitude, longitude;
        int channel; // the brightest of red, green and blue
    } places[] = {{"the South Atlantic", -30.0f, -20.0f, 2},
                  {"Siberia", 60.0f, 100.0f, 1},
                  {"the Sahara", 23.0f, 10.0f, 0}};
    for (const auto& place : places)
    {
        scene->LookAt(place.latitude, place.longitude);
        harness.Frame(40); // past the fade-in
        const size_t at = (static_cast<size_t>(harness.Height() / 2) * harness.Width() + harness.Width() / 2) * 4;
        const std::vector<uint8_t>& pixels = harness.Pixels();
        // Near full: what the globe's see-through overlays leave of it.
        EXPECT_GT(static_cast<int>(pixels[at + 3]), 200) << place.what;
        const uint8_t* rgb = &pixels[at];
        EXPECT_EQ(place.channel, std::max_element(rgb, rgb + 3) - rgb)
            << place.what << ": " << int(rgb[0]) << " " << int(rgb[1]) << " " << int(rgb[2]);
    }
}
