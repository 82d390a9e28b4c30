#pragma once

#include "Orbelline/App/Orbelline.h"
#include "Orbelline/Camera/OrbellineAutoviewCamera.h"
#include "Orbelline/Navigation/OrbellineCameraManager.h"
#include "Orbelline/Navigation/OrbellineCameraType.h"

#include <HostTestTools.h>
#include <SceneHarness.h>
#include <TestPaths.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>

// The globe scene under the harness on its kit, with the resource folders,
// the values file and the options a host gives it. The scene is made by the
// caller (any subclass) and taken by the harness.
struct GlobeSceneRun
{
    GlobeSceneRun(Orbelline3D::COrbelline* scene, const std::map<std::string, std::string>& options = {},
                  int windows = 1, unsigned int width = 320, unsigned int height = 180)
        : GlobeSceneRun(scene, KitOptions(options, windows, width, height))
    {
    }

    GlobeSceneRun(Orbelline3D::COrbelline* scene, const SceneHarnessOptions& harnessOptions)
        : scene(scene)
    {
        EnterTestWorkingFolder();
        harness = std::make_unique<SceneHarness>(scene, harnessOptions);
    }

    // The kit's folders, the options and the values file.
    static SceneHarnessOptions KitOptions(const std::map<std::string, std::string>& options = {}, int windows = 1,
                                          unsigned int width = 320, unsigned int height = 180)
    {
        SceneHarnessOptions harnessOptions;
        harnessOptions.windows = windows;
        harnessOptions.width = width;
        harnessOptions.height = height;
        const std::string resources = TestPaths::BinDir() + "/Resources/";
        harnessOptions.AddContentFolder(resources + "OrbellineLite");
        harnessOptions.folders.push_back(resources + "OrbellineLite/Fonts");
        harnessOptions.folders.push_back(resources + "Effects/StarrySky");
        harnessOptions.options = options;
        harnessOptions.options.emplace("values.txt", "values.txt");
        return harnessOptions;
    }

    Orbelline3D::COrbelline* scene;
    std::unique_ptr<SceneHarness> harness;
};

// The globe scene on its kit with the globe pack loaded, as the first mode
// request leaves it.
struct LoadedGlobe
{
    LoadedGlobe()
        : run(new Orbelline3D::COrbelline())
    {
        loaded = run.harness->Load();
        if (loaded)
            run.scene->LoadGlobe();
    }
    GlobeSceneRun run;
    bool loaded = false;
};

// The scene's tour, the camera that shows the globe when the scene starts.
inline Orbelline3D::COrbellineAutoviewCamera& TourOf(Orbelline3D::COrbelline& scene)
{
    return static_cast<Orbelline3D::COrbellineAutoviewCamera&>(
        *scene.cameraManager->GetCamera(Orbelline3D::kAutoviewCamera));
}

// The tour looking at the place (degrees) at the zoom, standing south of it
// as far as its pitch reaches ahead; its own zoom off. The scene should
// stand still (rotation speed 0), so that the tour stays where it is put.
inline void TourLookAt(Orbelline3D::COrbelline& scene, SceneHarness& harness, float latitude, float longitude,
                       float zoom)
{
    Orbelline3D::COrbellineAutoviewCamera& tour = TourOf(scene);
    const float distance = 60000.0f * tour.GetDistanceFactor(zoom);
    const float pitch = tour.GetPitch(zoom);
    const float globe = 18600.0f;
    const float along =
        distance * std::cos(pitch) - std::sqrt(globe * globe - distance * distance * std::sin(pitch) * std::sin(pitch));
    const float lat = Ogre::Math::DegreesToRadians(latitude) - std::asin(along * std::sin(pitch) / globe);
    const float lon = Ogre::Math::DegreesToRadians(longitude);
    const Ogre::Vector3 up(std::sin(lon) * std::cos(lat), -std::cos(lon) * std::cos(lat), std::sin(lat));
    const Ogre::Vector3 east = Ogre::Vector3::UNIT_Z.crossProduct(up).normalisedCopy();
    const Ogre::Vector3 north = up.crossProduct(east);
    // The fly-in from the tour's own starting zoom keeps the frame given.
    tour.SetDynamicZoom(false);
    tour.SetZoom(-0.5f);
    tour.Activate(scene.camera, up * distance, Ogre::Quaternion(east, up, -north), Ogre::Quaternion::IDENTITY);
    harness.Frame(75);
    tour.SetZoom(zoom);
    harness.Frame(2);
}
