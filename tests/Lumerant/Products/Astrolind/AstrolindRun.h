#pragma once

#include "Astrolind/Astrolind/Astrolind.h"
#include "Lumerant/TestSupport/SceneKits.h"

#include <HostTestTools.h>
#include <SceneHarness.h>
#include <TestPaths.h>
#include <sound/SoundMatch.h>
#include <sound/WaveCapture.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>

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
        : AstrolindRun(language, AstrolindOptions(parameters, width, height))
    {
    }

    AstrolindRun(const std::string& language, const SceneHarnessOptions& options)
    {
        EnterTestWorkingFolder();
        app = new Astrolind(language);
        harness = std::make_unique<SceneHarness>(app, options);
        loaded = harness->Load();
    }

    // The scene recording all it plays (OpenAL Soft's wave output), which
    // needs a process whose audio library has not started yet.
    static AstrolindRun Recording()
    {
        SceneHarnessOptions options = AstrolindOptions();
        options.recordSound = true;
        return AstrolindRun("en", options);
    }

    // Plays on for a second and a half (the output records in real time) and
    // finds the kit's music in all that was recorded.
    SoundMatch RecordedKitMusic()
    {
        harness->Frame(30);
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        harness->Frame();
        return SoundMatch::Find(harness->RecordedSamples(),
                                SoundFiles::ReadMono(SceneKits::FolderOf("AstrolindWallpaper") + "/Sounds/music01.ogg"),
                                true);
    }

    Astrolind* app;
    std::unique_ptr<SceneHarness> harness;
    bool loaded = false;
};
