#pragma once

#include "Orbelline/App/Orbelline.h"

#include <HostTestTools.h>
#include <SceneHarness.h>
#include <TestPaths.h>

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
