// The globe's navigation work of one frame: the gyro's return, the mark's
// timeline and the power questions to the camera manager. The mark is shown
// again whenever its timeline ends, so every frame does the whole work.
#include "Lumerant/Products/Orbelline/StillCamera.h"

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
}
