// The globe's navigation work of one frame: the gyro's return, the mark's
// timeline and the power questions to the camera manager. The mark is shown
// again whenever its timeline ends, so every frame does the whole work.
// Then the orbital camera's frame while the globe coasts after a drag, with
// a drag step, and the sky tour's frame.
#include "Lumerant/Products/Orbelline/StillCamera.h"

#include "Orbelline/Camera/OrbitalControlledCamera.h"
#include "Orbelline/Camera/StarrySkyAutoviewCamera.h"
#include "Orbelline/Navigation/GyroHandler.h"
#include "Orbelline/Navigation/OrbellineCameraManager.h"
#include "Orbelline/Navigation/OrbellineMark.h"

#include <CGlobalTimer.h>
#include <HeadlessSceneRoot.h>
#include <TuningControl.h>

#include <OgreMaterialManager.h>
#include <OgreTextureManager.h>
#include <OgreSceneManager.h>
#include <OgreTechnique.h>
#include <OgreTimer.h>

#include <benchmark/benchmark.h>

#include <string>
#include <utility>

namespace
{
void BM_OrbellineNavigationFrame(benchmark::State& state)
{
    HeadlessSceneRoot root;
    Ogre::DefaultTextureManager textures;
    Ogre::MaterialPtr diffuseAlpha = Ogre::MaterialManager::getSingleton().create("DiffuseAlpha", "General");
    diffuseAlpha->getTechnique(0)->getPass(0)->createTextureUnitState();
    Ogre::Timer timer;
    CGlobalTimer clock(&timer);
    clock.fixedStep = 1.0f / 30.0f;
    TuningControl tuning;

    Ogre::Camera* camera = root.GetSceneManager()->createCamera("Main");
    Orbelline3D::COrbellineCameraManager manager(camera);
    for (int type = 0; type < Orbelline3D::kCameraTypeCount; ++type)
        manager.AddCamera(new StillCamera(camera, &tuning), static_cast<Orbelline3D::OrbellineCameraType>(type));
    manager.SwitchToCamera(Orbelline3D::kOrbitalCamera);

    Orbelline3D::CGyroHandler gyro;
    gyro.AddToTuning(&tuning, "Camera.Orbelline.Gyro");
    Orbelline3D::COrbellineMark mark(root.GetSceneManager(), &tuning);

    int frame = 0;
    for (auto _ : state)
    {
        clock.Update();
        if (frame++ % 15 == 0)
            gyro.AddRotation(Ogre::Radian(0.05f), Ogre::Vector3::UNIT_Y, 0.0f);
        benchmark::DoNotOptimize(gyro.Update());
        if (!mark.IsAnimating())
            mark.Show(Ogre::Vector3(0, -18600, 0), 1.0f);
        mark.Update();
        benchmark::DoNotOptimize(manager.IsAnimating() || manager.HasMovingObjects() || gyro.IsActive());
    }
}
BENCHMARK(BM_OrbellineNavigationFrame);

// A scene without a window, its engine clock stepped at 30 frames a second, and its camera.
struct CameraBench
{
    CameraBench()
    {
        clock.fixedStep = 1.0f / 30.0f;
        camera = root.GetSceneManager()->createCamera("Main");
    }

    HeadlessSceneRoot root;
    Ogre::Timer timer;
    CGlobalTimer clock{&timer};
    TuningControl tuning;
    Ogre::Camera* camera = nullptr;
};

// The kit's camera values, as the globe scene reads them.
void SetGlobeCameraValues(TuningControl& tuning)
{
    for (const auto& [key, value] : {std::pair{"Camera.Orbelline.OrbitRadius", 60000.0f},
                                     {"Camera.Orbelline.ObjectRadius", 18600.0f}, {"Camera.Orbelline.FOV", 0.7f},
                                     {"Camera.Orbelline.Pitch", 10.0f}, {"Camera.Orbelline.Scale.Min", 0.3f},
                                     {"Camera.Orbelline.Scale.Mid", 1.0f}, {"Camera.Orbelline.Scale.Max", 2.0f},
                                     {"OrbellineRadius", 18600.0f}})
        tuning.SetParameter(key, value);
}

void BM_OrbitalCameraCoastingFrame(benchmark::State& state)
{
    CameraBench bench;
    SetGlobeCameraValues(bench.tuning);
    Orbelline3D::COrbitalControlledCamera orbital(bench.camera, &bench.tuning);
    orbital.LoadParameters("Orbelline", bench.root.GetSceneManager()->getRootSceneNode(), "");
    orbital.AttachCamera(bench.camera);

    int frame = 0;
    for (auto _ : state)
    {
        bench.clock.Update();
        // A short drag now and then keeps the globe coasting.
        if (frame++ % 30 == 0)
        {
            orbital.Pan(0.5f, 0.5f, true);
            bench.clock.Update();
            orbital.Pan(0.52f, 0.5f, true);
            orbital.EndPan(true);
        }
        orbital.Update();
        benchmark::DoNotOptimize(orbital.IsMoving());
    }
}
BENCHMARK(BM_OrbitalCameraCoastingFrame);

void BM_SkyTourFrame(benchmark::State& state)
{
    CameraBench bench;
    // A direction change every few seconds, so that the frames turn the drift.
    const std::string changes = "Camera.SkyMapAutoview.";
    for (const auto& [key, value] : {std::pair{"ChangeDirMinTime", 1.0f}, {"ChangeDirMaxTime", 2.0f},
                                     {"ChangeDirMinAngle", 10.0f}, {"ChangeDirMaxAngle", 60.0f},
                                     {"ChangeDirAngleSpeed", 0.5f}})
        bench.tuning.SetParameter(changes + key, value);
    for (const auto& [key, value] : {std::pair{"OrbitRadius", 60000.0f}, {"ObjectRadius", 18600.0f}})
        bench.tuning.SetParameter(std::string("Camera.StarrySky.") + key, value);
    Orbelline3D::CStarrySkyAutoviewCamera tour(bench.camera, &bench.tuning);
    tour.Activate(bench.camera, Ogre::Vector3(0, -18600, 0), Ogre::Quaternion::IDENTITY, Ogre::Quaternion::IDENTITY);
    tour.RandomizeView();
    for (auto _ : state)
    {
        bench.clock.Update();
        tour.Update();
        benchmark::DoNotOptimize(tour.GetDriftAxis());
    }
}
BENCHMARK(BM_SkyTourFrame);
}
