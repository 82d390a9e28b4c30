// The Shirenza garden on its kit: the pond and waterfall it shows, its sky
// turned by the values, its sounds, and no fish.
#include "GardenScene.h"

#include "Garden/Shirenza/ShirenzaWallpaper.h"

#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>

namespace
{
std::unique_ptr<SceneHarness> LoadShirenza(SceneHarnessOptions options = {})
{
    return LoadGarden(MadeAsHostDoes<ShirenzaWallpaper, Shirenza>(), ShirenzaWallpaper::kValuesFile, options);
}

float RollOf(const Ogre::SceneNode* node)
{
    Ogre::Radian angle;
    Ogre::Vector3 axis;
    node->getOrientation().ToAngleAxis(angle, axis);
    return axis.z < 0.0f ? -angle.valueRadians() : angle.valueRadians();
}
}

TEST(ShirenzaSceneTest, ThePondAndTheWaterfallComeUpWithoutFish)
{
    const std::unique_ptr<SceneHarness> harness = LoadShirenza();
    ASSERT_TRUE(harness);
    harness->Frame(10);
    auto* garden = dynamic_cast<Shirenza*>(harness->App());
    EXPECT_FALSE(harness->Log().Contains("Error: object Water01 not found."));
    EXPECT_FALSE(harness->Log().Contains("Exception"));
    EXPECT_TRUE(garden->GetWater().IsInitialized());
    EXPECT_EQ(1u, garden->GetWaterfall().GetWaterfallEntities().size());
    EXPECT_EQ(2u, garden->GetWaterfall().GetFoamEntities().size());
    EXPECT_EQ(2u, garden->GetWaterfall().refractionObjects.size()) << "the two stone walls";
    EXPECT_FALSE(garden->GetWater().underwaterObjects.empty());
    EXPECT_FALSE(garden->GetWater().skyObjects.empty()) << "the skybox is mirrored";

    // The host switches the fish off: no pack, no group, no parameter.
    EXPECT_TRUE(garden->GetFishAreas().empty());
    EXPECT_FALSE(garden->sceneManager->hasEntity("Fish01"));
    const nlohmann::json dump = harness->Dump();
    for (const auto& [name, value] : dump["entities"].items())
        EXPECT_NE(0u, name.rfind("Fish", 0)) << name;
    EXPECT_FALSE(garden->tuning.HasParameter("Boids.NumGroups"));
    EXPECT_FALSE(garden->tuning.HasParameter("Boids.FishGroup01.NumBoids_5"));
}

TEST(ShirenzaSceneTest, TheSkyTurnsToTheAngleFromItsInitialPose)
{
    const std::unique_ptr<SceneHarness> harness = LoadShirenza();
    ASSERT_TRUE(harness);
    auto* garden = dynamic_cast<Shirenza*>(harness->App());
    Ogre::SceneNode* sky = garden->sceneManager->getSceneNode("Skybox01");
    EXPECT_NEAR(0.3f, RollOf(sky), 1e-4f) << "the values' angle";
    garden->tuning.SetParameter("Skybox.RotationAngle", 0.5f);
    EXPECT_NEAR(0.5f, RollOf(sky), 1e-4f);
    garden->tuning.SetParameter("Skybox.RotationAngle", 1.0f);
    EXPECT_NEAR(1.0f, RollOf(sky), 1e-4f) << "not 1.5: each angle is taken from the initial pose";
}

TEST(ShirenzaSceneTest, ThePagodaEavesAreCutOutOfTheirTexture)
{
    const std::unique_ptr<SceneHarness> harness = LoadShirenza();
    ASSERT_TRUE(harness);
    harness->Frame();
    const nlohmann::json dump = harness->Dump();
    const nlohmann::json& pass = dump["materials"]["Pagoda01_Pagoda02"][0]["passes"][0];
    EXPECT_EQ(127, pass["alphaRejection"][1]) << pass.dump(1);
}
