// What sets the three day gardens apart, each loaded as its host loads it:
// the pieces its own scene is about (the pagoda garden's bridge, gate, pines
// and cherries; the autumn garden's maples, shade, leaves and pavilion; the
// snow garden's firs, snowman and sun), none of the other gardens' pieces,
// and a picture of its own in which those pieces take a good part.
#include "GardenScene.h"

#include "Garden/Glaciara/GlaciaraWallpaper.h"
#include "Garden/Petalune/PetaluneWallpaper.h"
#include "Garden/Shirenza/ShirenzaWallpaper.h"

#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgreSceneManager.h>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
struct GardenCase
{
    const char* name;
    std::function<std::unique_ptr<SceneHarness>()> load;
    // Entities that this garden alone has, nodes and materials that it must have.
    std::vector<std::string> ownEntities;
    std::vector<std::string> nodes;
    std::vector<std::string> materials;
};

template <typename Host, typename Scene>
std::unique_ptr<SceneHarness> LoadAsHostDoes()
{
    return LoadGarden(MadeAsHostDoes<Host, Scene>(), Host::kValuesFile);
}

const std::vector<GardenCase>& Gardens()
{
    static const std::vector<GardenCase> gardens = {
        {"Shirenza",
         LoadAsHostDoes<ShirenzaWallpaper, Shirenza>,
         {"Pagoda01_Storey1", "Pagoda01_Roof1", "Pagoda02_Storey2", "Bridge01", "Gate01_Posts", "Gate01_Top",
          "SteppingStone1", "Pine1_Pad1", "Pine3_Trunk", "Cherry1_Crown", "GravelCourt01", "CourtRock1"},
         {"Skybox01"},
         {"Pagoda01_Pagoda02", "Lacquer01", "Blossom01", "Gravel01"}},
        {"Petalune",
         LoadAsHostDoes<PetaluneWallpaper, Petalune>,
         {"Maple1_Crown", "Maple1_Trunk", "Maple2_Crown", "Maple2_Trunk", "Maple3_Crown", "Maple4_Crown",
          "Maple5_Crown", "Maple6_Crown", "Maple7_Crown", "Shadow_Box1", "Shadow_box2", "Shadow_Box03", "Leaf_Pond7",
          "Leaf_Tessaline01", "Landscape_leaves01", "Pavilion01_Roof", "Pavilion01_Posts", "Pavilion01_Floor",
          "Bench01", "Bench_reflect"},
         {"Leaffall_Pond01", "Leaffall_Pond02", "Leafstream_start01", "Leafstream_start02", "Leafstream_end01"},
         {"Landscape_leaves 01", "Grass02"}},
        {"Glaciara",
         LoadAsHostDoes<GlaciaraWallpaper, Glaciara>,
         {"Fir1", "Fir2", "Fir3", "Fir4", "Fir5", "Fir6", "Fir7", "Fir8", "Fir9", "SnowCap01", "SnowDrifts01",
          "Snowman1_Ball1", "Snowman1_Ball2", "Snowman1_Ball3", "Snowman1_Nose", "Snowman1_Eyes", "bb_Sun01"},
         {"bb_Sun01"},
         {"Bump_Snow_SnowSparkles01", "FirSnow01"}},
    };
    return gardens;
}
}

TEST(GardenLayoutsTest, EachGardenHoldsThePiecesOfItsOwnSceneAndNoneOfTheOthers)
{
    for (const GardenCase& garden : Gardens())
    {
        SCOPED_TRACE(garden.name);
        const std::unique_ptr<SceneHarness> harness = garden.load();
        ASSERT_TRUE(harness);
        harness->Frame();
        EXPECT_FALSE(harness->Log().Contains("Exception"));
        Ogre::SceneManager* scene = harness->App()->sceneManager;
        for (const std::string& entity : garden.ownEntities)
            EXPECT_TRUE(scene->hasEntity(entity)) << entity;
        for (const std::string& node : garden.nodes)
            EXPECT_TRUE(scene->hasSceneNode(node)) << node;
        for (const std::string& material : garden.materials)
            EXPECT_TRUE(Ogre::MaterialManager::getSingleton().resourceExists(material, Ogre::RGN_AUTODETECT))
                << material;
        // Every garden keeps the pond and the waterfall that all of them share.
        for (const char* shared : {"Water01", "Waterfall01", "Stonewall01", "Stone_wall02", "Lawn01"})
            EXPECT_TRUE(scene->hasEntity(shared)) << shared;
        for (const GardenCase& other : Gardens())
            if (&other != &garden)
                for (const std::string& entity : other.ownEntities)
                    EXPECT_FALSE(scene->hasEntity(entity)) << other.name << "'s " << entity;
    }
}

// Each garden is seen from its own bank: any two of the pictures differ over
// most of their pixels, and hiding a garden's own pieces changes a good part
// of its picture, so they are what its camera shows.
TEST(GardenLayoutsTest, EachGardenShowsItsOwnPiecesInAPictureOfItsOwn)
{
    std::vector<std::vector<uint8_t>> pictures;
    for (const GardenCase& garden : Gardens())
    {
        SCOPED_TRACE(garden.name);
        const std::unique_ptr<SceneHarness> harness = garden.load();
        ASSERT_TRUE(harness);
        harness->Frame(40);
        pictures.push_back(harness->Pixels());
        Ogre::SceneManager* scene = harness->App()->sceneManager;
        for (const std::string& entity : garden.ownEntities)
            if (scene->hasEntity(entity))
                scene->getEntity(entity)->setVisible(false);
        harness->Frame(2);
        const size_t pixels = pictures.back().size() / 4;
        EXPECT_GT(CountDifferingPixels(pictures.back(), harness->Pixels()), pixels / 12);
    }
    const size_t pixels = pictures[0].size() / 4;
    for (size_t a = 0; a < pictures.size(); ++a)
        for (size_t b = a + 1; b < pictures.size(); ++b)
            EXPECT_GT(CountDifferingPixels(pictures[a], pictures[b]), pixels * 6 / 10)
                << Gardens()[a].name << " and " << Gardens()[b].name;
}
