// The globe's texture variants: map and mode names, the names tried for a
// texture, the files they find, and the map states that move the globe's
// continents between the variants of their textures.
#include "GlobeShot.h"
#include "KitGlobeScene.h"

#include "Orbelline/Scene/OrbellineMapKind.h"
#include "Orbelline/Scene/OrbellineMapStates.h"
#include "Orbelline/Scene/OrbellineSceneLoader.h"

#include <HeadlessSceneRoot.h>
#include <ImageFiles.h>
#include <HostTestTools.h>
#include <SceneHarness.h>
#include <TestPaths.h>

#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSubEntity.h>
#include <OgreResourceGroupManager.h>
#include <OgreTechnique.h>
#include <OgreTextureManager.h>
#include <OgreTextureUnitState.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iterator>
#include <list>
#include <memory>

using Orbelline3D::OrbellineMapStates;
using Orbelline3D::OrbellineSceneLoader;

namespace
{
using Names = std::vector<std::string>;

OrbellineSceneLoader LoaderFor(const std::string& letter, const std::string& code)
{
    OrbellineSceneLoader loader;
    loader.SetMapLetter(letter);
    loader.SetModeCode(code);
    return loader;
}

std::string KitFolder()
{
    return TestPaths::BinDir() + "/Resources/OrbellineLite";
}

// The colour a pixel shows, as 0..255 components.
std::array<int, 3> Rgb(uint32_t pixel)
{
    return {static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
            static_cast<int>(pixel & 0xFF)};
}

// The kit's globe under the harness, loaded for the physical map.
std::unique_ptr<SceneHarness> MapVariantsLoadKitGlobe(KitGlobeScene*& scene)
{
    EnterTestWorkingFolder();
    SceneHarnessOptions options;
    options.AddContentFolder(KitFolder());
    scene = new KitGlobeScene();
    auto harness = std::make_unique<SceneHarness>(scene, options);
    EXPECT_TRUE(harness->Load()) << ::testing::PrintToString(harness->Log().Lines());
    return harness;
}

size_t TextureCount()
{
    auto textures = Ogre::TextureManager::getSingleton().getResourceIterator();
    return static_cast<size_t>(std::distance(textures.begin(), textures.end()));
}

// The pixel shows the colour, perhaps a little darker (the scene's fade-in
// is not quite over): the same proportions, at least 85 % as bright.
void ExpectColour(const std::array<float, 3>& expected, uint32_t pixel, const char* what)
{
    const std::array<int, 3> seen = Rgb(pixel);
    const float brightness = static_cast<float>(seen[0] + seen[1] + seen[2]) /
                             ((expected[0] + expected[1] + expected[2]) * 255.0f);
    EXPECT_GT(brightness, 0.85f) << what;
    for (int channel = 0; channel < 3; ++channel)
        EXPECT_NEAR(expected[channel] * 255.0f * brightness, seen[channel], 3.0f) << what << ", channel " << channel;
}
}

TEST(MapVariantsTest, MapAndModeNamesGiveTheirKindsAndCodes)
{
    const std::pair<const char*, int> maps[] = {{"Physical", 1},  {"Political", 2}, {"Vegetation", 3},
                                                {"Languages", 4}, {"physical", 0},  {"Physical map", 0},
                                                {"", 0}};
    for (const auto& [name, kind] : maps)
        EXPECT_EQ(kind, Orbelline3D::GetMapKind(name)) << name;

    const std::pair<const char*, const char*> modes[] = {{"Faunelle", "Fnle"}, {"Marvessa", "Mrvs"},
                                                         {"Florique", "Flrq"}, {"Civitane", "Cvtn"},
                                                         {"Ondrelle", "Ondr"}, {"Sky Map", "Ondr"},
                                                         {"faunelle", "Ondr"}};
    for (const auto& [name, code] : modes)
        EXPECT_EQ(code, Orbelline3D::GetModeCode(name)) << name;
}

TEST(MapVariantsTest, ATextureNameIsTriedInItsVariantsFromTheMostSpecific)
{
    const struct
    {
        const char* letter;
        const char* code;
        std::string name;
        Names candidates;
    } cases[] = {
        {"P", "Mrvs", "Africa_G.dds",
         {"Africa_PMrvs", "Africa_P", "Africa_Mrvs", "Africa_GMrvs", "Africa_G", "Africa_Ondr", "Africa"}},
        {"G", "", "Africa_PMrvs.dds", {"Africa_G", "Africa", "Africa_Ondr", "Africa_PMrvs"}},
        {"P", "Mrvs", "Africa_GOndr_Normal.png",
         {"Africa_PMrvs_Normal", "Africa_P_Normal", "Africa_Mrvs_Normal", "Africa_GMrvs_Normal", "Africa_G_Normal",
          "Africa_Ondr_Normal", "Africa_Normal", "Africa_GOndr_Normal"}},
        // The stem keeps its own underscores; a stem without a tag has no variants.
        {"P", "", "North_America_G.dds", {"North_America_P", "North_America", "North_America_G", "North_America_Ondr"}},
        {"P", "", "North_America.dds", {"North_America"}},
        // The suffix needs its own underscore after the tag.
        {"P", "", "Africa_Normal.dds", {"Africa_Normal"}},
        {"P", "", "Africa_G_Normal.dds", {"Africa_P_Normal", "Africa_Normal", "Africa_G_Normal", "Africa_Ondr_Normal"}},
        {"P", "", "Africa_G", {}},
        {"P", "", std::string(5000, 'A') + "_G.png", {}},
    };
    for (const auto& test : cases)
        EXPECT_EQ(test.candidates, LoaderFor(test.letter, test.code).Candidates(test.name))
            << test.letter << test.code << " " << test.name.substr(0, 40);
}

// The first candidate with a file wins, compressed formats the renderer
// takes first, then ".tga", then ".png"; without one the name stays.
TEST(MapVariantsTest, TheFirstVariantWithAFileIsTheTexture)
{
    HeadlessSceneRoot root;
    const std::string folder = TestPaths::MakeTempDir("variants");
    for (const char* file : {"Africa_P.png", "Africa_P.tga", "Africa_G.png", "Africa.jpg", "Eurasia_G.png"})
        TestPaths::WriteTextFile(folder + "/" + file, "");
    root.AddFolder(folder);

    const struct
    {
        const char* letter;
        const char* name;
        bool found;
        const char* resolved;
    } cases[] = {
        {"P", "Africa_G.dds", true, "Africa_P.tga"},
        {"G", "Africa_PMrvs.dds", true, "Africa_G.png"},
        {"P", "Eurasia_G.dds", true, "Eurasia_G.png"},
        {"", "Africa_Lightmap.png", false, "Africa_Lightmap.png"},
        {"P", "Australia_G.png", false, "Australia_G.png"},
        {"", "Africa.dds", false, "Africa.dds"}, // ".jpg" is not among the globe's formats
        {"P", "Africa_P", false, "Africa_P"},
    };
    for (const auto& test : cases)
    {
        OrbellineSceneLoader loader = LoaderFor(test.letter, "");
        std::string resolved = "stale";
        EXPECT_EQ(test.found, loader.FindTextureImage(test.name, resolved)) << test.name;
        EXPECT_EQ(test.resolved, resolved) << test.name;
    }
}

TEST(MapVariantsTest, GroupNamesAreKeptOnceAndRemovedByWholeMatches)
{
    OrbellineMapStates states;
    for (const char* name : {"Africa", "Build_Tower", "XBuild_Tower", "Africa", "People_Crowd", "Build_"})
        states.AddName(name);
    EXPECT_EQ((Names{"Africa", "Build_Tower", "XBuild_Tower", "People_Crowd", "Build_"}), states.GetNames());
    states.RemoveMatching("Build_.*");
    EXPECT_EQ((Names{"Africa", "XBuild_Tower", "People_Crowd"}), states.GetNames());
    EXPECT_EQ(0, states.GetMapKind());
    EXPECT_EQ("", states.GetMapLetter());
}

// The kit's globe, loaded for the physical map, turns political with one
// Load: Africa's two texture units (colour and light map) move to their
// political variants, its middle shows the political colour, and the
// physical textures go. A second Load of the same map keeps everything.
TEST(MapVariantsTest, TheKitGlobeWearsThePoliticalMapAfterALoad)
{
    KitGlobeScene* scene = nullptr;
    const std::unique_ptr<SceneHarness> loaded = MapVariantsLoadKitGlobe(scene);
    ASSERT_FALSE(HasFailure());
    SceneHarness& harness = *loaded;
    scene->LookAt(23.0f, 10.0f); // the Sahara
    harness.Frame(40);           // past the fade-in
    const uint32_t middleX = harness.Width() / 2;
    const uint32_t middleY = harness.Height() / 2;
    const std::array<int, 3> sand = Rgb(harness.PixelAt(middleX, middleY));
    EXPECT_TRUE(sand[0] > sand[1] && sand[1] > sand[2] && sand[0] > 150)
        << "the Sahara's sand on the physical map: " << sand[0] << " " << sand[1] << " " << sand[2];
    SaveGlobeShot(harness, "KitGlobePhysical.png");

    Ogre::TextureManager& textures = Ogre::TextureManager::getSingleton();
    ASSERT_TRUE(textures.getByName("Africa_G.png", Ogre::RGN_AUTODETECT));
    harness.Log().Clear();
    scene->mapStates.Load(Orbelline3D::GetMapKind("Political"));
    EXPECT_TRUE(harness.Log().Contains("Found 3 states for Africa."))
        << ::testing::PrintToString(harness.Log().Lines());
    EXPECT_TRUE(harness.Log().Contains("Found 1 states for Eurasia."));
    EXPECT_EQ("P", scene->mapStates.GetMapLetter());
    EXPECT_FALSE(textures.getByName("Africa_G.png", Ogre::RGN_AUTODETECT)) << "the physical colour is released";
    EXPECT_FALSE(textures.getByName("Africa_G_Lightmap.png", Ogre::RGN_AUTODETECT));
    EXPECT_FALSE(textures.getByName("Africa_G_Normal.png", Ogre::RGN_AUTODETECT)) << "the physical relief too";
    harness.Frame();
    ExpectColour({0.86f, 0.42f, 0.28f}, harness.PixelAt(middleX, middleY), "Africa on the political map");
    SaveGlobeShot(harness, "KitGlobePolitical.png");

    // With a renderer the compressed formats it takes come first.
    const std::string folder = TestPaths::MakeTempDir("compressed");
    TestPaths::WriteTextFile(folder + "/Eurasia_PMrvs.dds", "");
    Ogre::ResourceGroupManager::getSingleton().addResourceLocation(folder, "FileSystem", "Compressed");
    Ogre::ResourceGroupManager::getSingleton().initialiseResourceGroup("Compressed");
    OrbellineSceneLoader loader = LoaderFor("P", "Mrvs");
    const std::vector<std::string>& compressed = loader.GetTextureExtensions();
    ASSERT_NE(compressed.end(), std::find(compressed.begin(), compressed.end(), ".dds")) << "Mesa's renderer takes DXT";
    std::string resolved;
    EXPECT_TRUE(loader.FindTextureImage("Eurasia_G.png", resolved));
    EXPECT_EQ("Eurasia_PMrvs.dds", resolved);

    const Ogre::TexturePtr political = textures.getByName("Africa_P.png", Ogre::RGN_AUTODETECT);
    ASSERT_TRUE(political);
    const size_t texturesBefore = TextureCount();
    scene->mapStates.Load(Orbelline3D::GetMapKind("Political"));
    EXPECT_EQ(political, textures.getByName("Africa_P.png", Ogre::RGN_AUTODETECT)) << "nothing released";
    EXPECT_TRUE(political->isLoaded());
    EXPECT_EQ(texturesBefore, TextureCount());
}

// A pack may name a texture of any length: the map states pass over names
// no file could have instead of taking them apart, and go on with the rest.
TEST(MapVariantsTest, OverlongTextureNamesAreNoVariants)
{
    KitGlobeScene* scene = nullptr;
    const std::unique_ptr<SceneHarness> loaded = MapVariantsLoadKitGlobe(scene);
    ASSERT_FALSE(HasFailure());
    SceneHarness& harness = *loaded;

    Ogre::MaterialPtr overlong = Ogre::MaterialManager::getSingleton().create("OverlongNames", Ogre::RGN_DEFAULT);
    overlong->getTechnique(0)->getPass(0)->createTextureUnitState()->setTextureName(
        "Africa_G." + std::string(200000, 'a'));
    std::list<Ogre::TextureUnitState*> units;
    scene->mapStates.FindTextureUnits("Africa", units);
    EXPECT_EQ(3u, units.size()) << "Africa's colour, light and normal maps, not the overlong name";

    harness.Log().Clear();
    scene->mapStates.Load(Orbelline3D::GetMapKind("Political"));
    EXPECT_TRUE(harness.Log().Contains("Found 3 states for Africa."))
        << ::testing::PrintToString(harness.Log().Lines());
    Ogre::MaterialManager::getSingleton().remove(overlong);
}
