// The globe's starry sky on the kit under the scene harness: the sidereal
// turn at a fixed moment, the constants the shaders get, and the stars as
// a user sees them in the sky map.
#include "GlobeShot.h"
#include "StarrySkyRun.h"
#include "SceneTimeTest.h"
#include "ShadingConstants.h"

#include "Orbelline/StarrySky/SkyFrameRotation.h"
#include "Orbelline/StarrySky/StarrySkyOrbelline.h"

#include <Common/Astronomy/AstronomicalSeries.h>
#include <Common/LMBaseApplication.h>

#include <CSceneLoader.h>
#include <HostTestTools.h>
#include <SceneHarness.h>
#include <TestPaths.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using Orbelline3D::CStarrySky;

namespace
{
const char* const kSkyMapLimit = "StarrySky.Stars.StarrySkyMode.MinVisibleMagnitude";

using GlobeStarrySkyTest = SceneTimeTest;
}

// A star at right ascension = the Greenwich sidereal time of the moment and
// declination 0 culminates over longitude 0: world (0, -3e8, 0).
TEST_F(GlobeStarrySkyTest, TheSkyTurnsWithSiderealTime)
{
    SkyRun run;
    ASSERT_TRUE(run.loaded);
    run.harness.Frame();
    const double julianDate = Orbelline3D::GetTimeSettings().GetJulianDate();
    StarRecord star{};
    star.rightAscension = static_cast<float>(GreenwichSiderealTime(julianDate, 0.0));
    const Ogre::Vector3 inSky = CStarrySky::SkyPosition(star);
    const Ogre::Vector3 world = run.app->sky->GetSkyNode()->getOrientation() * inSky;
    const double degrees =
        std::acos(std::min(1.0f, world.normalisedCopy().dotProduct(Ogre::Vector3::NEGATIVE_UNIT_Y))) * 180.0 / M_PI;
    EXPECT_LT(degrees, 0.05) << world;
    EXPECT_LT((Orbelline3D::SkyFrameRotation * world).distance(inSky), 3e8f * 1e-5f) << "undoes the turn";
    EXPECT_TRUE(run.app->sky->GetSpaceNode()->getOrientation().equals(
        run.app->sky->GetSkyNode()->getOrientation() * Ogre::Quaternion(Ogre::Radian(-1.02f), Ogre::Vector3::UNIT_Y) *
            Ogre::Quaternion(Ogre::Radian(0.46f), Ogre::Vector3::UNIT_X) *
            Ogre::Quaternion(Ogre::Radian(-0.19f), Ogre::Vector3::UNIT_Z),
        Ogre::Radian(1e-4f)))
        << "the space spheres turn with the sky after their own pose";
}

// In the sky map the magnitude cut and size range are shader constants:
// changing them rewrites the constants and leaves the meshes alone; each
// field's "alpha" follows the view.
TEST_F(GlobeStarrySkyTest, SkyMapMagnitudesOnlyRewriteConstants)
{
    SkyRun run;
    ASSERT_TRUE(run.loaded);
    run.harness.Frame();
    ASSERT_FALSE(run.app->sky->GetGlobeStarEntities().empty());
    EXPECT_EQ(1.0f, run.Constant(run.app->sky->GetGlobeStarEntities()[0], "alpha"));

    run.app->sky->InitConstellations(nullptr);
    run.app->skyMapView = true;
    run.harness.Frame();
    ASSERT_EQ(1u, run.app->sky->GetSkyMapStarEntities().size());
    const Ogre::Entity* field = run.app->sky->GetSkyMapStarEntities()[0];
    const std::string name = field->getName();
    EXPECT_EQ(1.0f, run.Constant(field, "alpha"));
    EXPECT_FLOAT_EQ(7.0f, run.Constant(field, "minVisibleMagn"));
    EXPECT_FLOAT_EQ(7.0f + 1.44f, run.Constant(field, "magnAmplitude")) << "down to Sirius, -1.44 in the atlas";

    run.app->tuning.SetParameter(kSkyMapLimit, 5.0f);
    run.app->tuning.SetParameter("StarrySky.Stars.StarrySkyMode.MaxVisibleScale", 3.0f);
    ASSERT_EQ(1u, run.app->sky->GetSkyMapStarEntities().size());
    EXPECT_EQ(name, run.app->sky->GetSkyMapStarEntities()[0]->getName()) << "no rebuild";
    EXPECT_FLOAT_EQ(5.0f, run.Constant(field, "minVisibleMagn"));
    EXPECT_FLOAT_EQ(5.0f + 1.44f, run.Constant(field, "magnAmplitude"));
    EXPECT_FLOAT_EQ(2.5f, run.Constant(field, "scaleAmplitude"));

    run.app->skyMapView = false;
    run.harness.Frame();
    EXPECT_EQ(0.0f, run.Constant(field, "alpha"));

    // The figure stars' size follows the zoom within [0, 1].
    const Ogre::Entity* figureStars = run.app->sky->GetConstellationStarsEntity();
    ASSERT_NE(nullptr, figureStars);
    const struct
    {
        float scale;
        float written;
    } scales[] = {{1.7f, 1.0f}, {-0.2f, 0.0f}, {0.4f, 0.4f}};
    for (const auto& c : scales)
    {
        run.app->sky->UpdateForScale(c.scale);
        EXPECT_FLOAT_EQ(c.written, run.Constant(figureStars, "scale")) << c.scale;
    }
}

// What a user sees in the sky map: Orion's bright stars where they project,
// a figure line between two of them and dark sky away from both.
TEST_F(GlobeStarrySkyTest, SkyMapStarsShineWhereTheyProject)
{
    SkyRun run;
    ASSERT_TRUE(run.loaded);
    run.app->sky->InitConstellations(nullptr);
    run.app->skyMapView = true;
    run.app->tuning.SetParameter("StarrySky.Stars.StarrySkyMode.MaxVisibleScale", 6.0f);
    // Every star shines steadily at its full strength: the twinkle follows
    // phases that all skies of the process share, so a twinkling star would
    // show as bright as the tests run before it left those phases.
    run.app->tuning.SetParameter("StarrySky.Stars.TwinkleAmbient", 1.0f);
    run.harness.Frame();
    const auto worldOf = [&run](float rightAscension, float declination) {
        StarRecord star{};
        star.rightAscension = rightAscension;
        star.declination = declination;
        return run.app->sky->GetSkyNode()->getOrientation() * CStarrySky::SkyPosition(star);
    };
    const Ogre::Vector3 betelgeuse = worldOf(88.7929f, 7.4071f);
    const Ogre::Vector3 rigel = worldOf(78.6345f, -8.2016f);
    run.app->LookAlong((betelgeuse + rigel) * 0.5f);
    // Past the scene's fade from black.
    run.harness.Frame(30);
    SaveGlobeShot(run.harness, "SkyMapStars.png");

    Ogre::Camera* camera = run.app->camera;
    const float W = static_cast<float>(run.harness.Width());
    const float H = static_cast<float>(run.harness.Height());
    const auto brightest = [&](const Ogre::Vector3& at) {
        const Ogre::Vector4 clip = camera->getProjectionMatrix() * camera->getViewMatrix() * Ogre::Vector4(at.x, at.y, at.z, 1.0f);
        const int sx = static_cast<int>((clip.x / clip.w + 1.0f) * 0.5f * W);
        const int sy = static_cast<int>((0.5f - clip.y / clip.w * 0.5f) * H);
        unsigned best = 0;
        for (int y = sy - 2; y <= sy + 2; ++y)
            for (int x = sx - 2; x <= sx + 2; ++x)
            {
                const uint32_t pixel = run.harness.PixelAt(static_cast<unsigned>(x), static_cast<unsigned>(y));
                best = std::max(best, ((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF));
            }
        return best;
    };
    EXPECT_GT(brightest(betelgeuse), 200u) << "Betelgeuse";
    EXPECT_GT(brightest(rigel), 200u) << "Rigel";
    // Betelgeuse to Alnitak is a segment of the kit's first Orion figure.
    EXPECT_GT(brightest((betelgeuse + worldOf(85.1897f, -1.9426f)) * 0.5f), 150u) << "the figure line";
    // Between Orion's shoulder and Lepus: no catalogue star, only the rims
    // of the faint stars' discs around it.
    EXPECT_LT(brightest(worldOf(80.0f, 15.0f)), 150u) << "dark sky";
}
