// How the engine lists a scene's resource folders: a recursive folder gives
// the files below it by their bare names too, so that a scene can ask for a
// picture of a subfolder ("SnowParticle.tga") without knowing its path.
#include "HostTestSupport.h"

#include <SceneHarness.h>

#include <OgreDataStream.h>
#include <OgreResourceGroupManager.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

TEST(ResourceLocationsTest, ARecursiveFolderGivesTheFilesBelowItByNameAndByPath)
{
    EnterTestWorkingFolder();
    for (const char* file : {"Tree/Top.txt", "Tree/Middle/Mid.txt", "Tree/Middle/Deep/Leaf.txt", "Flat/Sub/Below.txt"})
    {
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        std::ofstream(file) << file;
    }
    auto* app = new TestApplication(TestSceneOptions());
    app->resourceLocations.push_back({"Tree", "FileSystem", true});
    app->resourceLocations.push_back({"Flat", "FileSystem", false});
    SceneHarness harness(app);
    ASSERT_TRUE(harness.Load());

    Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
    const struct
    {
        const char* name;
        const char* content;
    } found[] = {
        {"Top.txt", "Tree/Top.txt"},
        {"Mid.txt", "Tree/Middle/Mid.txt"},
        {"Leaf.txt", "Tree/Middle/Deep/Leaf.txt"},
        {"Middle/Mid.txt", "Tree/Middle/Mid.txt"},
        {"Middle/Deep/Leaf.txt", "Tree/Middle/Deep/Leaf.txt"},
    };
    for (const auto& file : found)
    {
        SCOPED_TRACE(file.name);
        ASSERT_TRUE(groups.resourceExistsInAnyGroup(file.name));
        EXPECT_EQ(file.content, groups.openResource(file.name, Ogre::RGN_AUTODETECT)->getAsString());
    }
    // A folder that is not recursive keeps its subfolders to itself.
    EXPECT_FALSE(groups.resourceExistsInAnyGroup("Below.txt"));
    EXPECT_FALSE(groups.resourceExistsInAnyGroup("Sub/Below.txt"));
}
