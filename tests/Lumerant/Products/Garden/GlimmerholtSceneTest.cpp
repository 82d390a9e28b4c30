// The Glimmerholt garden on its kit: the lamps and the starry sky in the
// pond's mirror image, the candle flames, the snow from the first frame, the
// sky's speed-up and the waterfall's refraction fade.
#include "GardenScene.h"

#include "Garden/Glimmerholt/GlimmerholtWallpaper.h"

#include <Common/Effects/Snowfall/CSnowfallParticleSimpleList.h>
#include <Common/Starry Sky/StarrySky.h>

#include <EngineLookups.h>
#include <SkyClock.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreGpuProgram.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace
{
std::unique_ptr<SceneHarness> LoadGlimmerholt(SceneHarnessOptions options = {},
                                              Glimmerholt* garden = MadeAsHostDoes<GlimmerholtWallpaper, Glimmerholt>())
{
    for (const std::string& folder : GlimmerholtWallpaper::OwnFolders())
        options.folders.push_back(folder);
    return LoadGarden(garden, GlimmerholtWallpaper::kValuesFile, options);
}

bool Contains(const std::vector<Ogre::Entity*>& list, const Ogre::Entity* entity)
{
    return std::find(list.begin(), list.end(), entity) != list.end();
}

const std::vector<Snow::TSnowfallParticle>& Flakes(const Glimmerholt& garden)
{
    return static_cast<const Snow::CSnowfallParticleSimpleList&>(*garden.particleSystem.collection).GetParticles();
}
}

TEST(GlimmerholtSceneTest, TheLampsAndTheSkyAreMirroredAndSnowFillsTheAirBeforeTheFirstFrame)
{
    const std::unique_ptr<SceneHarness> harness = LoadGlimmerholt();
    ASSERT_TRUE(harness);
    auto* garden = dynamic_cast<Glimmerholt*>(harness->App());

    // The snow has fallen for a while before the first frame: flakes all the way down.
    size_t live = 0;
    float lowest = garden->particleSystem.options.topLevel;
    for (const Snow::TSnowfallParticle& flake : Flakes(*garden))
        if (!flake.dead)
        {
            ++live;
            lowest = std::min(lowest, flake.position.z);
        }
    EXPECT_GT(live, 1000u);
    EXPECT_LT(lowest, garden->particleSystem.options.topLevel - 3000.0f);

    harness->Frame(10);
    EXPECT_FALSE(harness->Log().Contains("Exception"));
    EXPECT_FALSE(harness->Log().Contains("Error: object Water01 not found."));
    EXPECT_TRUE(harness->Log().LinesStartingWith("StarrySky error").empty());
    EXPECT_EQ(5u, garden->GetFishAreas().size());

    // Both groups of lamps show in the pond.
    const WatermillWater& water = garden->GetWater();
    ASSERT_EQ(2u, garden->groups.size());
    for (const auto& [name, group] : garden->groups)
    {
        ASSERT_TRUE(group->entity) << name;
        EXPECT_TRUE(Contains(water.abovewaterObjects, group->entity)) << name;
    }
    EXPECT_EQ(5u, garden->groups.at("Lanterns")->lights.size());

    // So do the stars and the last space sphere, which hides the two inside
    // it; there is no sky box.
    const CStarrySky* sky = garden->GetStarrySky();
    ASSERT_TRUE(sky);
    EXPECT_TRUE(garden->GetSkyboxEntities().empty());
    const std::vector<Ogre::Entity*>& spheres = sky->GetSpaceEntities();
    ASSERT_EQ(3u, spheres.size());
    ASSERT_FALSE(sky->GetStarEntities().empty());
    EXPECT_EQ(1 + sky->GetStarEntities().size(), water.skyObjects.size());
    for (const Ogre::Entity* sphere : spheres)
        EXPECT_EQ(sphere == spheres.back(), Contains(water.skyObjects, sphere)) << sphere->getName();
    for (const Ogre::Entity* star : sky->GetStarEntities())
        EXPECT_TRUE(Contains(water.skyObjects, star)) << star->getName();
    // Nothing but the pond shows its reflection: it is drawn only where the pond reads it.
    EXPECT_TRUE(water.IsReflectionShownByWaterOnly());

    // Every candle flickers on a flipbook of its own.
    ASSERT_EQ(4u, garden->GetFlames().size());
    for (Ogre::Entity* flame : garden->GetFlames())
        EXPECT_EQ(flame->getName() + "_material", flame->getSubEntity(0)->getMaterialName());

    // The waterfall's base material fades its refraction.
    const Ogre::MaterialPtr waterfall = Ogre::MaterialManager::getSingleton().getByName("Waterfall", Ogre::RGN_AUTODETECT);
    ASSERT_TRUE(waterfall);
    const Ogre::Pass* pass = FindFirstPass(waterfall);
    ASSERT_TRUE(pass && pass->hasFragmentProgram());
    EXPECT_NE(std::string::npos,
              pass->getFragmentProgram()->getParameter("preprocessor_defines").find("REFRACTION_FADE=1"));
}

TEST(GlimmerholtSceneTest, TheSkyTurnsOnlyWhenItsTimeIsSpedUp)
{
    SceneHarnessOptions options;
    const SkyClock clock(options.date);
    const std::unique_ptr<SceneHarness> harness = LoadGlimmerholt(options);
    ASSERT_TRUE(harness);
    auto* garden = dynamic_cast<Glimmerholt*>(harness->App());
    const Ogre::SceneNode* sky = garden->GetStarrySky()->GetSkyNode();

    harness->Frame(1);
    const Ogre::Quaternion still = sky->getOrientation();
    harness->Frame(10);
    EXPECT_TRUE(still.equals(sky->getOrientation(), Ogre::Degree(0.01f)));
    EXPECT_EQ(garden->GetCurrentCamera()->getDerivedPosition(), sky->getPosition());

    // A tenth of a sky day per second: over ten frames the sky turns by several degrees.
    garden->tuning.SetParameter("StarrySky.SpeedUpFactor", 0.1f);
    harness->Frame(10);
    EXPECT_FALSE(still.equals(sky->getOrientation(), Ogre::Degree(1.0f)));
}

// The flakes' camera is process-wide: a garden whose snowfall misses a texture
// (and so never takes the camera) must not step its snow from the camera of
// a garden that went before it.
TEST(GlimmerholtSceneTest, ASnowfallWithoutItsTexturesUsesNoCameraOfAnEarlierGarden)
{
    ASSERT_TRUE(LoadGlimmerholt());
    auto* garden = MadeAsHostDoes<GlimmerholtWallpaper, Glimmerholt>();
    // There is no "Snowcolors09.tga".
    garden->colourTextureCount = 9;
    const std::unique_ptr<SceneHarness> harness = LoadGlimmerholt({}, garden);
    ASSERT_TRUE(harness);
    harness->Frame(3);
    EXPECT_FALSE(harness->Log().Contains("Exception"));
    EXPECT_TRUE(garden->GetWater().IsInitialized());
}

// The flakes are drawn: once the first camera has faded in, the garden with
// snow differs from the garden without it in many pixels, and they are small
// flakes, not discs before the camera that hide the garden.
TEST(GlimmerholtSceneTest, TheSnowIsDrawnOverTheGarden)
{
    std::vector<uint8_t> frames[2];
    for (const bool snow : {false, true})
    {
        auto* garden = MadeAsHostDoes<GlimmerholtWallpaper, Glimmerholt>();
        garden->enabled = snow;
        const std::unique_ptr<SceneHarness> harness = LoadGlimmerholt({}, garden);
        ASSERT_TRUE(harness);
        harness->Frame(40);
        frames[snow] = harness->Pixels();
    }
    ASSERT_EQ(frames[0].size(), frames[1].size());
    int flakes = 0;
    for (size_t i = 0; i + 2 < frames[0].size(); i += 4)
        flakes += std::abs(int(frames[0][i]) - int(frames[1][i])) +
                      std::abs(int(frames[0][i + 2]) - int(frames[1][i + 2])) >
                  60;
    EXPECT_GT(flakes, 300);
    EXPECT_LT(flakes, static_cast<int>(frames[0].size() / 4 / 4));
}

// A night garden: a dim blue ambient light, and snow on the ground that lies
// in moonlight instead of shining white as by day.
TEST(GlimmerholtSceneTest, TheGardenLiesInTheDark)
{
    auto* garden = MadeAsHostDoes<GlimmerholtWallpaper, Glimmerholt>();
    // The falling snow would cover the ground's pixel.
    garden->enabled = false;
    const std::unique_ptr<SceneHarness> harness = LoadGlimmerholt({}, garden);
    ASSERT_TRUE(harness);
    harness->Frame(40);

    const Ogre::ColourValue ambient = garden->sceneManager->getAmbientLight();
    EXPECT_LT(ambient.r, 0.3f);
    EXPECT_GT(ambient.b, ambient.r);

    Ogre::Camera* camera = garden->GetCurrentCamera();
    ASSERT_TRUE(camera);
    // The snowy lawn in front of the candles.
    const Ogre::Vector3 onTheLawn =
        camera->getProjectionMatrix() * (camera->getViewMatrix() * Ogre::Vector3(-1800.0f, 2500.0f, -800.0f));
    const unsigned x = static_cast<unsigned>((onTheLawn.x + 1.0f) / 2.0f * harness->Width());
    const unsigned y = static_cast<unsigned>((1.0f - onTheLawn.y) / 2.0f * harness->Height());
    const uint32_t pixel = harness->PixelAt(x, y);
    const unsigned red = (pixel >> 16) & 0xff, green = (pixel >> 8) & 0xff, blue = pixel & 0xff;
    EXPECT_LT(std::max({red, green, blue}), 160u) << "snow at " << x << "," << y;
    EXPECT_GT(blue, red) << "moonlit snow";
    EXPECT_GT(blue, 30u) << "not black";
}
