// The globe's sun: where it stands and how it faces and rolls, its light,
// its lens flares and rays, and how much of it each display sees.
#include "GlobeShot.h"
#include "SceneTimeTest.h"
#include "ShadingConstants.h"
#include "SolarSystemScene.h"

#include "Orbelline/StarrySky/LensFlareBillBoard.h"
#include "Orbelline/Time/SunPosition.h"

#include <GeometryHelpers.h>
#include <HostTestTools.h>

#include <OgreEntity.h>
#include <OgreLight.h>
#include <OgreMaterialManager.h>
#include <OgreRoot.h>
#include <OgreSubEntity.h>

#include <gtest/gtest.h>

#include <filesystem>

using Orbelline3D::SunRay;
using GlobeSunTest = SceneTimeTest;

namespace
{
const auto kDate = UtcTime(2024, 6, 1, 12);

Ogre::Vector3 SunDirectionAtTimeZero()
{
    float declination = 0.0f;
    float longitude = 0.0f;
    Orbelline3D::ComputeSunPosition(0.0, declination, longitude);
    Ogre::Vector3 direction;
    SphericalToCartesian(direction, declination, longitude, 1.0f);
    return direction;
}

float FlareAlpha(const Orbelline3D::CLensFlaresSystem::Flare& flare)
{
    const std::vector<float> alpha =
        ConstantOf(FragmentOf(flare.billboard->GetEntity()->getSubEntity(0)->getMaterial()), "alpha");
    return alpha.empty() ? -1.0f : alpha[0];
}

// The sun's harness, the camera looking at the sun from beside the globe's sphere.
struct SunRun
{
    explicit SunRun(SolarSystemScene* scene = new SolarSystemScene(),
                    SceneHarnessOptions options = SolarSystemOptions(kDate))
        : app(scene)
        , harness(scene, options)
    {
        EnterTestWorkingFolder();
        loaded = harness.Load();
    }

    // The camera 40000 units out towards the sun, its view turned off the sun by degrees.
    void LookNearSun(float degrees)
    {
        const Ogre::Vector3 sun = SunDirectionAtTimeZero();
        const Ogre::Vector3 position = sun * 40000.0f;
        const Ogre::Vector3 aside = sun.perpendicular();
        const Ogre::Vector3 view = Ogre::Quaternion(Ogre::Degree(degrees), aside) * sun;
        app->Look(position, position + view * 1000.0f);
    }

    SolarSystemScene* app;
    SceneHarness harness;
    bool loaded = false;
};
}

// Init places the sun where the scene time has it and aims its light from
// there; the kit's seventeen flares carry their tuned values.
TEST_F(GlobeSunTest, InitPlacesTheSunAimsTheLightAndTunesTheFlares)
{
    SunRun run;
    ASSERT_TRUE(run.loaded);
    const Orbelline3D::CSun& sun = run.app->sun;
    ASSERT_NE(nullptr, sun.GetNode());
    const Ogre::Vector3 expected = SunDirectionAtTimeZero() * Orbelline3D::CSun::kDistance;
    EXPECT_LT(sun.GetNode()->getPosition().distance(expected), 10.0f);
    ASSERT_NE(nullptr, sun.GetLight());
    EXPECT_EQ("Sun", sun.GetLight()->getName());
    EXPECT_EQ(Ogre::Light::LT_DIRECTIONAL, sun.GetLight()->getType());
    EXPECT_LT(sun.GetLight()->getDerivedDirection().distance(-SunDirectionAtTimeZero()), 1e-5f);
    EXPECT_FALSE(run.app->sceneManager->hasEntity("SunTestEntity"));
    EXPECT_EQ("Sun", sun.GetEntity()->getSubEntity(0)->getMaterialName());
    EXPECT_EQ(47, sun.GetEntity()->getRenderQueueGroup());

    const Orbelline3D::CLensFlaresSystem* flares = sun.GetLensFlares();
    ASSERT_EQ(17u, flares->flares.size());
    for (size_t i = 0; i < flares->flares.size(); ++i)
    {
        EXPECT_FLOAT_EQ(200.0f, flares->flares[i].size) << i;
        EXPECT_FLOAT_EQ(200.0f, flares->flares[i].billboard->halfSize) << i;
        EXPECT_FLOAT_EQ(0.1f * static_cast<float>(i + 1), flares->flares[i].position) << i;
        EXPECT_FLOAT_EQ(1.0f, flares->flares[i].alpha) << i;
    }
    EXPECT_TRUE(run.app->tuning.HasParameter("Sun.LensFlares.Flare16.Alpha"));
    EXPECT_FALSE(run.app->tuning.HasParameter("Sun.LensFlares.Flare17.Alpha"));
    EXPECT_TRUE(flares->enabled);
}

// The flares are taken while their textures follow on: without Flare03.jpg
// the fifth texture is not reached.
TEST_F(GlobeSunTest, AMissingFlareTextureEndsTheFlares)
{
    const std::string kit = TestPaths::BinDir() + "/Resources/OrbellineLite";
    const std::filesystem::path textures = std::filesystem::temp_directory_path() / "SunTestFlareGap";
    std::filesystem::remove_all(textures);
    std::filesystem::create_directories(textures);
    for (const char* name : {"Flare00.jpg", "Flare01.jpg", "Flare02.jpg", "Flare04.jpg", "Sun.jpg", "SunRays.jpg",
                             "Moon.png", "Mercury.png", "Venus.png", "Mars.png", "Jupiter.png", "Saturn.png",
                             "Uranus.png", "Neptune.png", "Pluto.png"})
        std::filesystem::copy_file(kit + "/Textures/" + name, textures / name);
    SceneHarnessOptions options = SolarSystemOptions(kDate);
    options.folders = {kit, kit + "/Materials", textures.string()};
    {
        SunRun run(new SolarSystemScene(), options);
        ASSERT_TRUE(run.loaded);
        const Orbelline3D::CLensFlaresSystem* flares = run.app->sun.GetLensFlares();
        ASSERT_EQ(3u, flares->flares.size());
        EXPECT_FLOAT_EQ(0.3f, flares->flares[2].position);
        EXPECT_FALSE(run.app->tuning.HasParameter("Sun.LensFlares.Flare03.Size"));
    }
    std::filesystem::remove_all(textures);
}

// The flares belong to the sun's scene even when another scene manager (a
// loading screen's) comes first in the engine, and outlive that one.
TEST_F(GlobeSunTest, FlaresAreDrawnInTheSunsOwnScene)
{
    struct SceneAfterLoadingScreen : SolarSystemScene
    {
        bool LoadScene() override
        {
            loadingScreen = Ogre::Root::getSingleton().createSceneManager("DefaultSceneManager", "A loading screen");
            return SolarSystemScene::LoadScene();
        }
        Ogre::SceneManager* loadingScreen = nullptr;
    };
    auto* scene = new SceneAfterLoadingScreen();
    SunRun run(scene);
    ASSERT_TRUE(run.loaded);
    const Orbelline3D::CLensFlaresSystem& flares = *run.app->sun.GetLensFlares();
    ASSERT_FALSE(flares.flares.empty());
    for (const auto& flare : flares.flares)
        ASSERT_EQ(run.app->sceneManager, flare.billboard->GetEntity()->_getManager());

    Ogre::Root::getSingleton().destroySceneManager(scene->loadingScreen);
    run.LookNearSun(20.0f);
    run.harness.Frame(2);
    EXPECT_FLOAT_EQ(1.0f, FlareAlpha(flares.flares[0]));
    run.app->sun.SetLensFlaresBrightness(1.0f);
    EXPECT_EQ(run.app->sceneManager, flares.flares[0].billboard->GetEntity()->_getManager()) << "a rebuilt flare";
}

// Without "bb2_Sun01": no light, flares or sun parameters; what the owner
// calls anyway does nothing or answers from the viewport alone.
TEST_F(GlobeSunTest, ASceneWithoutTheSunHasNoLightFlaresOrParameters)
{
    SunRun run(new SolarSystemScene(false));
    ASSERT_TRUE(run.loaded);
    run.harness.Frame(2);
    Orbelline3D::CSun& sun = run.app->sun;
    EXPECT_EQ(nullptr, sun.GetNode());
    EXPECT_EQ(nullptr, sun.GetLight());
    EXPECT_EQ(nullptr, sun.GetLensFlares());
    EXPECT_FALSE(run.app->sceneManager->hasLight("Sun"));
    EXPECT_FALSE(run.app->tuning.HasParameter("Sun.ScaleFactor"));
    EXPECT_FALSE(run.app->tuning.HasParameter("Sun.LensFlares.HideAngleMin"));
    EXPECT_TRUE(sun.GetRays().rays.empty());
    sun.UpdateObturation(*run.app->cameras, Orbelline3D::SkyOccluder(), -1);
    EXPECT_FLOAT_EQ(1.0f, sun.GetObturation()) << "the viewport had a camera";
    sun.ResetObturation();
    sun.SetLensFlaresBrightness(2.0f);
    EXPECT_FLOAT_EQ(0.0f, sun.GetObturation());
}

// The billboard faces the camera with the camera's up; the first frame adds
// no camera roll, a later one half the change of the sun's direction on
// the camera's right and up axes times SpeedOnCameraMove.
TEST_F(GlobeSunTest, TheSunFacesTheCameraAndRollsWithItsMoves)
{
    SunRun run;
    ASSERT_TRUE(run.loaded);
    run.app->tuning.SetParameter("Sun.Rotation.Noise.Speed", 0.0f);
    run.LookNearSun(10.0f);
    const float startRoll = run.app->sun.GetRollAngle();
    run.harness.Frame();
    EXPECT_FLOAT_EQ(startRoll, run.app->sun.GetRollAngle()) << "the first frame";

    Ogre::Camera* camera = run.app->camera;
    const Ogre::Vector3 sun = run.app->sun.GetNode()->getPosition();
    const Ogre::Vector3 D0 = (sun - camera->getDerivedPosition()).normalisedCopy();
    const float before = camera->getDerivedRight().dotProduct(D0) + camera->getDerivedUp().dotProduct(D0);
    run.LookNearSun(20.0f);
    const Ogre::Vector3 D1 = (sun - camera->getDerivedPosition()).normalisedCopy();
    const float after = camera->getDerivedRight().dotProduct(D1) + camera->getDerivedUp().dotProduct(D1);
    run.harness.Frame();
    EXPECT_NEAR(startRoll + (after - before) * 0.5f * 3.0f, run.app->sun.GetRollAngle(), 1e-4f);

    // The node's Y axis points back at the camera, its Z axis nearly along the camera's up.
    const Ogre::Quaternion orientation = run.app->sun.GetNode()->getOrientation();
    EXPECT_LT((orientation.yAxis() + D1).length(), 1e-4f);
}

// Two displays that each see the whole sun make it seen once, not twice.
TEST_F(GlobeSunTest, DisplaysThatEachSeeTheWholeSunSumToOne)
{
    SunRun run;
    ASSERT_TRUE(run.loaded);
    run.LookNearSun(5.0f);
    run.harness.Frame();
    Orbelline3D::CSun& sun = run.app->sun;
    sun.ResetObturation();
    sun.UpdateObturation(*run.app->cameras, Orbelline3D::SkyOccluder(), 0);
    sun.UpdateObturation(*run.app->cameras, Orbelline3D::SkyOccluder(), 1);
    EXPECT_FLOAT_EQ(1.0f, sun.GetObturation());
    for (const std::unique_ptr<SunRay>& ray : sun.GetRays().rays)
        EXPECT_EQ(3, ray->visibleBits);
}

// With the sun on the view axis inside HideAngleMin every flare goes out,
// as it does after ResetObturation.
TEST_F(GlobeSunTest, FlaresGoOutNearTheViewAxisAndOnReset)
{
    SunRun run;
    ASSERT_TRUE(run.loaded);
    run.LookNearSun(20.0f);
    run.harness.Frame(2);
    const Orbelline3D::CLensFlaresSystem& flares = *run.app->sun.GetLensFlares();
    EXPECT_FLOAT_EQ(1.0f, FlareAlpha(flares.flares[0])) << "far off the axis";
    run.app->sun.ResetObturation();
    for (const auto& flare : flares.flares)
        EXPECT_FLOAT_EQ(0.0f, FlareAlpha(flare));

    run.LookNearSun(0.0f);
    run.harness.Frame(2);
    for (const auto& flare : flares.flares)
        EXPECT_FLOAT_EQ(0.0f, FlareAlpha(flare));
}

// Each ray takes the next quarter of the ray texture and is drawn over the sky.
TEST_F(GlobeSunTest, RaysCycleThroughTheQuartersOfTheirTexture)
{
    SunRun run;
    ASSERT_TRUE(run.loaded);
    const auto& rays = run.app->sun.GetRays().rays;
    ASSERT_EQ(12u, rays.size());
    const float offsets[] = {0.25f, 0.5f, 0.75f, 0.0f, 0.25f, 0.5f};
    for (size_t k = 0; k < std::size(offsets); ++k)
    {
        const Ogre::MaterialPtr material = rays[k]->entity->getSubEntity(0)->getMaterial();
        EXPECT_EQ(rays[k]->entity->getName() + "_material", material->getName());
        EXPECT_EQ(std::vector<float>{offsets[k]}, ConstantOf(VertexOf(material), "fTexOffsetX")) << k;
        EXPECT_EQ(97, rays[k]->entity->getRenderQueueGroup());
    }
    EXPECT_GT(run.app->sun.GetSunScale(), 0.0f);
}

// A display key owns its bit; key -1 writes the whole field. The globe's
// sphere and the occluder hide a ray, an occluder around the camera does not.
TEST_F(GlobeSunTest, RaysAreHiddenByTheGlobeAndTheOccluderPerDisplay)
{
    SunRun run;
    ASSERT_TRUE(run.loaded);
    run.LookNearSun(5.0f);
    run.harness.Frame();
    SunRay& ray = *run.app->sun.GetRays().rays[0];
    Ogre::Camera* camera = run.app->camera;
    const Ogre::Vector3 anchor = camera->getDerivedPosition() + SunDirectionAtTimeZero() * 90.0f;
    const Ogre::Vector3 C = camera->getDerivedPosition();
    const Orbelline3D::SkyOccluder none;
    const Orbelline3D::SkyOccluder moon{1000.0f, C + SunDirectionAtTimeZero() * 5000.0f};
    const Orbelline3D::SkyOccluder aroundCamera{1000.0f, C};

    ray.visibleBits = 0b110;
    ray.UpdateVisibility(camera, anchor, 1.0f, moon, 2);
    EXPECT_EQ(0b010, ray.visibleBits);
    EXPECT_FALSE(ray.entity->getVisible());
    ray.UpdateVisibility(camera, anchor, 1.0f, aroundCamera, 0);
    EXPECT_EQ(0b011, ray.visibleBits);
    EXPECT_TRUE(ray.entity->getVisible());
    ray.UpdateVisibility(camera, anchor, 1.0f, none, -1);
    EXPECT_EQ(1, ray.visibleBits);
    ray.enabled = false;
    ray.UpdateVisibility(camera, anchor, 1.0f, none, -1);
    EXPECT_FALSE(ray.entity->getVisible()) << "a switched-off ray stays hidden";
    ray.enabled = true;

    // Behind the globe: the camera on the night side looking past it at the sun.
    run.app->Look(-SunDirectionAtTimeZero() * 40000.0f, Ogre::Vector3::ZERO);
    const Ogre::Vector3 behind = camera->getDerivedPosition() + SunDirectionAtTimeZero() * 90.0f;
    ray.position = behind;
    ray.UpdateVisibility(camera, behind, 1.0f, none, -1);
    EXPECT_EQ(0, ray.visibleBits);
}

// A hidden ray fades over ObturatingAlphaTime, or at once with the orbit
// camera current and ZeroObturatingAlphaTimeAngle unset; MaxScale unset
// makes every ray's length 0.
TEST_F(GlobeSunTest, AHiddenRayFadesOrVanishesByTheCamera)
{
    for (int type : {Orbelline3D::kOrbitalCamera, Orbelline3D::kAutoviewCamera})
    {
        SunRun run(new SolarSystemScene(true, type));
        ASSERT_TRUE(run.loaded);
        run.harness.Frame();
        Orbelline3D::SunRaySystem& rays = run.app->sun.GetRays();
        for (const std::unique_ptr<SunRay>& ray : rays.rays)
        {
            ray->visibleBits = 0;
            ray->visibilityAlpha = 1.0f;
        }
        rays.UpdateRays(*run.app->cameras, Ogre::Vector3::ZERO, 1.0f, 1.0f, 1.0f, 0.0f);
        const float expected = type == Orbelline3D::kOrbitalCamera ? 0.0f : 1.0f - (1.0f / 30.0f) / 0.2f;
        EXPECT_NEAR(expected, rays.rays[0]->visibilityAlpha, 1e-5f) << type;
        EXPECT_FLOAT_EQ(0.0f, rays.rays[0]->entity->getParentSceneNode()->getScale().z);
    }
}

// At animation speed 0 the rays' clocks and fades stand still.
TEST_F(GlobeSunTest, RaysStandStillAtAnimationSpeedZero)
{
    SunRun run;
    ASSERT_TRUE(run.loaded);
    run.LookNearSun(5.0f);
    run.harness.Frame(3);
    run.app->animationSpeed = 0.0f;
    run.harness.Frame();
    const SunRay& ray = *run.app->sun.GetRays().rays[0];
    const float countdown = ray.countdown;
    const float alpha = ray.visibilityAlpha;
    run.harness.Frame(10);
    EXPECT_FLOAT_EQ(countdown, ray.countdown);
    EXPECT_FLOAT_EQ(alpha, ray.visibilityAlpha);
    run.app->animationSpeed = 1.0f;
    run.harness.Frame(10);
    EXPECT_NE(countdown, ray.countdown);
}

// What a user sees: the sun's disc where the sun projects, a flare at its
// mirror point through the picture's centre, dark sky between.
TEST_F(GlobeSunTest, TheSunAndAFlareLightThePictureWhereTheyProject)
{
    SunRun run;
    ASSERT_TRUE(run.loaded);
    run.app->tuning.SetParameter("Sun.SunRays.MaxScale", 1.5f);
    run.LookNearSun(18.0f);
    // Past the scene's fade from black.
    run.harness.Frame(30);
    SaveGlobeShot(run.harness, "SunAndFlares.png");
    Ogre::Camera* camera = run.app->camera;
    const Ogre::Vector3 sun = run.app->sun.GetNode()->getPosition();
    const Ogre::Vector4 clip =
        camera->getProjectionMatrix() * camera->getViewMatrix() * Ogre::Vector4(sun.x, sun.y, sun.z, 1.0f);
    const float W = static_cast<float>(run.harness.Width());
    const float H = static_cast<float>(run.harness.Height());
    const float sx = (clip.x / clip.w + 1.0f) * 0.5f * W;
    const float sy = (0.5f - clip.y / clip.w * 0.5f) * H;
    ASSERT_GT(sx, 10.0f);
    ASSERT_LT(sx, W - 10.0f);
    ASSERT_GT(sy, 10.0f);
    ASSERT_LT(sy, H - 10.0f);
    const auto brightness = [&run](float x, float y) {
        const uint32_t pixel = run.harness.PixelAt(static_cast<unsigned>(x), static_cast<unsigned>(y));
        return ((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF);
    };
    EXPECT_GT(brightness(sx, sy), 500u) << "the sun's disc";
    // Flare09 lies at position 1: the mirror point.
    EXPECT_GT(brightness(W - sx, H - sy), 150u) << "the flare at the mirror point";
    EXPECT_LT(brightness((sx + W * 0.5f) * 0.5f + 0.0f, 2.0f), 60u) << "the sky far from both";
}
