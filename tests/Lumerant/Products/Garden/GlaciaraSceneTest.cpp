// The Glaciara garden on its kit: the sun's flares with and without
// occlusion queries, the glittering snow and the gentle waterfall.
#include "GardenScene.h"

#include "Garden/Glaciara/GlaciaraWallpaper.h"

#include <LensFlaresSystem.h>

#include <OgreCamera.h>
#include <OgreLight.h>
#include <OgreMaterialManager.h>
#include <OgreSceneManager.h>
#include <OgreTechnique.h>

#include <gtest/gtest.h>

namespace
{
std::unique_ptr<SceneHarness> LoadGlaciara(Glaciara* garden)
{
    GlaciaraWallpaper::Configure(*garden);
    return LoadGarden(garden, GlaciaraWallpaper::kValuesFile);
}

struct Rgb
{
    unsigned red, green, blue;
};

// The colour drawn where a point of the scene lies in the first window.
Rgb ColourAt(SceneHarness& harness, Ogre::Camera* camera, const Ogre::Vector3& point)
{
    const Ogre::Vector3 projected = camera->getProjectionMatrix() * (camera->getViewMatrix() * point);
    const uint32_t pixel = harness.PixelAt(static_cast<unsigned>((projected.x + 1.0f) / 2.0f * harness.Width()),
                                           static_cast<unsigned>((1.0f - projected.y) / 2.0f * harness.Height()));
    return {(pixel >> 16) & 0xff, (pixel >> 8) & 0xff, pixel & 0xff};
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


// Snow as a person sees it: bright and cool but not a flat white, lit by the
// garden's sun, and lying out to the horizon under a sky that is bluer above.
TEST(GlaciaraSceneTest, TheSnowTakesTheSunsLightAndReachesTheHorizon)
{
    auto* garden = new Glaciara();
    const std::unique_ptr<SceneHarness> harness = LoadGlaciara(garden);
    ASSERT_TRUE(harness);
    harness->Frame(40);
    Ogre::Camera* camera = garden->GetCurrentCamera();
    ASSERT_TRUE(camera);

    const Ogre::Vector3 nearSnow(-1800.0f, 2500.0f, -800.0f);
    const Rgb lit = ColourAt(*harness, camera, nearSnow);
    EXPECT_GT(lit.red, 150u);
    EXPECT_LT(lit.red, 245u) << "flat white";
    EXPECT_GE(lit.blue, lit.red) << "cool snow";

    // Far beyond the pond, well below the horizon: grey snow in the distance, not the sky.
    const Rgb far = ColourAt(*harness, camera, Ogre::Vector3(0.0f, 80000.0f, -800.0f));
    EXPECT_GT(far.red, 90u);
    EXPECT_LT(static_cast<int>(far.blue) - static_cast<int>(far.red), 40);
    const uint32_t top = harness->PixelAt(harness->Width() / 2, 0);
    EXPECT_GT(static_cast<int>(top & 0xff) - static_cast<int>((top >> 16) & 0xff), 40) << std::hex << top;

    // Without the sun's light the snow lies in the ambient light alone.
    garden->sceneManager->getLight("Sun01")->setDiffuseColour(Ogre::ColourValue::Black);
    harness->Frame(2);
    const Rgb shaded = ColourAt(*harness, camera, nearSnow);
    EXPECT_LT(shaded.red + 30, lit.red);
    EXPECT_LT(shaded.blue + 30, lit.blue);
}
