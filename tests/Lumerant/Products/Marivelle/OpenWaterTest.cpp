// The open water's parts together on the kit, as the scene will show them:
// the surface overhead, a school, plankton and shafts of light.
#include "OceanScene.h"

#include "Marivelle/Boids/Boid.h"
#include "Marivelle/Boids/BoidArea.h"
#include "Marivelle/Plankton/Plankton.h"
#include "Marivelle/SunRays/OceanSunRays.h"
#include "Marivelle/Water/CWater.h"

#include <ImageFiles.h>

#include <OgreCamera.h>
#include <OgreEntity.h>

#include <gtest/gtest.h>

#include <cstdlib>

using namespace Marivelle3D;

namespace
{
// The brightness (0..765) of a row band of the picture, averaged.
float Brightness(const std::vector<uint8_t>& pixels, unsigned width, unsigned fromRow, unsigned toRow)
{
    double sum = 0.0;
    for (size_t i = fromRow * width * 4; i < toRow * width * 4; i += 4)
        sum += pixels[i] + pixels[i + 1] + pixels[i + 2];
    return static_cast<float>(sum / ((toRow - fromRow) * width));
}
}

// MARIVELLE_SHOT_DIR keeps the last frame as a PNG.
TEST(OpenWaterTest, TheSurfaceShinesOverheadAboveTheSchoolPlanktonAndRays)
{
    UnitsScene* scene = new UnitsScene();
    SceneHarnessOptions options;
    options.width = 640;
    options.height = 360;
    const std::unique_ptr<SceneHarness> harness = LoadOceanScene(scene, options);
    ASSERT_TRUE(harness);
    SetValues(scene->tuning,
              {{"Fog.Density", 0.0011f},          {"Fog.ColorR", UnitsScene::kWater.r},
               {"Fog.ColorG", UnitsScene::kWater.g}, {"Fog.ColorB", UnitsScene::kWater.b},
               {"Water.Material.Bump.Displ1.x", 0.01f}, {"Water.Material.Bump.Displ2.y", 0.015f},
               {"Water.Material.Bump.Displ3.x", -0.02f}, {"Water.Material.Bump.Tile.1", 9.0f},
               {"Water.Material.Bump.Tile.2", 14.0f}, {"Water.Material.Bump.Tile.3", 23.0f},
               {"Water.Material.Bump.Level", 0.5f}, {"Water.Material.SpecularLevel", 0.6f},
               {"Water.Material.RefractionFactor", 0.03f}, {"Ambient.Water.r", 0.1f},
               {"Ambient.Water.g", 0.1f},          {"Ambient.Water.b", 0.1f},
               {"Plankton.ParticleLifeTimeFrom", 3.0f}, {"Plankton.ParticleLifeTimeTo", 5.0f},
               {"Plankton.ParticleStartTransparenceTime", 0.5f}, {"Plankton.ParticleEndTransparenceTime", 0.5f},
               {"Plankton.ParticleMaxTransparence", 0.8f}, {"Plankton.ParticleAppearTimeFrom", 0.004f},
               {"Plankton.ParticleAppearTimeTo", 0.008f}, {"Plankton.ParticleStartSizeFrom", 0.6f},
               {"Plankton.ParticleStartSizeTo", 1.4f}, {"Plankton.ParticleMoveSpeedFrom", 3.0f},
               {"Plankton.ParticleMoveSpeedTo", 6.0f}, {"Plankton.WindowWidth", 400.0f},
               {"Plankton.EmitterAreaRadius", 200.0f}, {"Plankton.EmitterDispersionRadius", 0.5f},
               {"Plankton.ParticleMinHideDistance", 5.0f}, {"Plankton.ParticleMaxHideDistance", 300.0f},
               {"Caustic.SunRays.NumSunRays", 10.0f}, {"Caustic.SunRays.ShowTimeFrom", 3.0f},
               {"Caustic.SunRays.ShowTimeTo", 6.0f}, {"Caustic.SunRays.AppearMinDistance", 200.0f},
               {"Caustic.SunRays.AppearMaxDistance", 600.0f}, {"Caustic.SunRays.AppearAreaWidth", 500.0f},
               {"Caustic.ProjectionWidth", 800.0f}, {"Caustic.ProjectionHeight", 800.0f},
               {"Caustic.TexCoordMove.x", 0.03f}, {"Ambient.SunRays.r", 0.35f},
               {"Ambient.SunRays.g", 0.45f},       {"Ambient.SunRays.b", 0.5f}});

    CWater water;
    water.InitWater(scene->sceneManager->getEntity("Ocean01"), &scene->tuning, true);
    water.AddToTuningControl();

    BoidArea school(scene->sceneManager);
    school.position = Ogre::Vector3(0.0f, 60.0f, 40.0f);
    school.dimensions = Ogre::Vector3(260.0f, 160.0f, 90.0f);
    for (int i = 0; i < 70; ++i)
    {
        Boid* fish = school.AddBoid("Boid", "Fish01", "Fish01");
        fish->speed = 30.0f;
        fish->separationRadius = 14.0f;
        fish->alignmentRadius = 40.0f;
        fish->heading = Ogre::Vector3(1.0f, 0.2f, 0.0f).normalisedCopy();
    }
    school.SetRandomScale(5.0f, 7.0f);
    school.InitInstancing(scene->sceneManager->getEntity("Fish01"), "BoidInstance", 70);
    scene->sceneManager->getEntity("Fish01")->setVisible(false);
    scene->sceneManager->getEntity("Fish02")->setVisible(false);

    Plankton plankton;
    plankton.Init(scene->sceneManager, "Plankton01.tga", scene->sceneManager->getSceneNode("bb_Ray01"), -1.0f);
    plankton.AddParametersToTuningControl("Plankton", &scene->tuning);
    plankton.system.camera = scene->camera;
    for (int i = 0; i < 20; ++i)
        plankton.UpdateParticles(1.0f);

    OceanSunRays rays;
    rays.visibilityCamera = scene->camera;
    rays.Init(scene->sceneManager, &scene->tuning, "Caustic");

    scene->everyFrame = [&](const Ogre::FrameEvent& event) {
        const float dt = event.timeSinceLastFrame;
        water.Update(scene->camera->getDerivedPosition(), dt);
        school.Update(dt);
        plankton.Update(dt, scene->camera);
        rays.Update(scene->camera, dt);
        rays.UpdateShaderParams();
    };
    harness->Frame(90);
    EXPECT_FALSE(harness->Log().Contains("Exception"));
    const std::vector<uint8_t>& pixels = harness->Pixels();
    // The surface overhead is brighter than the deep water at the bottom of the view.
    EXPECT_GT(Brightness(pixels, 640, 0, 60), Brightness(pixels, 640, 300, 360) + 60.0f);

    if (const char* folder = std::getenv("MARIVELLE_SHOT_DIR"))
    {
        // The frame's alpha is what the blending left, not coverage: shown opaque.
        RgbaImage image{static_cast<int>(harness->Width()), static_cast<int>(harness->Height()), pixels};
        for (size_t i = 3; i < image.pixels.size(); i += 4)
            image.pixels[i] = 255;
        EXPECT_TRUE(WritePng(std::string(folder) + "/OpenWater.png", image));
    }
    scene->everyFrame = nullptr;
}
