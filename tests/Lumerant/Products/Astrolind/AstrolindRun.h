#pragma once

#include "Astrolind/Astrolind/Astrolind.h"
#include "Lumerant/TestSupport/SceneKits.h"

#include <HostTestTools.h>
#include <SceneHarness.h>
#include <TestPaths.h>

#include <map>
#include <memory>
#include <string>

// The harness options of the scene on its kit: the resource folders its
// host gives it and the render-window parameters given.
inline SceneHarnessOptions AstrolindOptions(const std::map<std::string, std::string>& parameters = {},
                                            unsigned width = 320, unsigned height = 180)
{
    SceneHarnessOptions options;
    options.width = width;
    options.height = height;
    const std::string kit = SceneKits::FolderOf("AstrolindWallpaper");
    options.AddContentFolder(kit);
    options.folders.push_back(TestPaths::BinDir() + "/Resources/OrbellineLite/Materials");
    for (const char* sub : {"/Fonts", "/Textures/Constellations", "/Textures/Fonts", "/Textures/Space"})
        options.folders.push_back(kit + sub);
    options.options = parameters;
    options.date = UtcTime(2026, 3, 20, 21, 30);
    return options;
}

// The stargazing scene loaded under the harness.
struct AstrolindRun
{
    explicit AstrolindRun(const std::map<std::string, std::string>& parameters = {},
                          const std::string& language = "en", unsigned width = 320, unsigned height = 180)
    {
        EnterTestWorkingFolder();
        app = new Astrolind(language);
        harness = std::make_unique<SceneHarness>(app, AstrolindOptions(parameters, width, height));
        loaded = harness->Load();
    }

    Astrolind* app;
    std::unique_ptr<SceneHarness> harness;
    bool loaded = false;
};
