// The Glaciara garden on its kit: the sun's flares with and without
// occlusion queries, the glittering snow and the gentle waterfall.
#include "GardenScene.h"

#include "Garden/Glaciara/GlaciaraWallpaper.h"

#include <LensFlaresSystem.h>

#include <OgreMaterialManager.h>
#include <OgreTechnique.h>

#include <gtest/gtest.h>

namespace
{
std::unique_ptr<SceneHarness> LoadGlaciara(Glaciara* garden)
{
    GlaciaraWallpaper::Configure(*garden);
    return LoadGarden(garden, GlaciaraWallpaper::kValuesFile);
}
}

TEST(GlaciaraSceneTest, TheSunGetsNineFlaresThatItsQueriesShowAndNoneWithoutQueries)
{
    {
        const std::unique_ptr<SceneHarness> harness = LoadGlaciara(new Glaciara());
        ASSERT_TRUE(harness);
        harness->Frame(10);
        auto* garden = dynamic_cast<Glaciara*>(harness->App());
        EXPECT_FALSE(harness->Log().Contains("Exception"));
        EXPECT_FALSE(harness->Log().Contains("Error: object Water01 not found."));
        EXPECT_EQ(5u, garden->GetFishAreas().size());
        ASSERT_TRUE(garden->GetLensFlares());
        EXPECT_EQ(9u, garden->GetLensFlares()->GetFlareCount());
        EXPECT_FLOAT_EQ(0.03f, garden->tuning.GetParameterRecord("Waterfall.RefractIntensity").Value);
        // The pack's snow is made from the garden's glittering template.
        const Ogre::MaterialPtr snow =
            Ogre::MaterialManager::getSingleton().getByName("Bump_Snow_SnowSparkles01", Ogre::RGN_AUTODETECT);
        ASSERT_TRUE(snow);
        EXPECT_EQ("Sparkles", snow->getTechnique(0)->getName());
    }
    {
        auto* garden = new Glaciara();
        garden->occlusionQueriesAllowed = false;
        const std::unique_ptr<SceneHarness> harness = LoadGlaciara(garden);
        ASSERT_TRUE(harness);
        harness->Frame(3);
        EXPECT_FALSE(garden->GetLensFlares());
        EXPECT_FALSE(harness->Log().Contains("Exception"));
    }
}
