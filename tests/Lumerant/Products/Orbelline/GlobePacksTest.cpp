// The globe's content as the build writes it: the test pack loads with its
// node names, and its staged material draws the globe.
#include "TestGlobeScene.h"

#include <HeadlessSceneRoot.h>
#include <HostTestTools.h>
#include <SceneHarness.h>
#include <TestPaths.h>

#include <CSceneLoader.h>

#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>

#include <gtest/gtest.h>

#include <filesystem>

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
