// The lake village and its festive variant loaded from their kits under the
// scene harness, with the village templates their hosts add.
#pragma once

#include "Lumerant/TestSupport/SceneKits.h"
#include "Villages/Verdancy/Verdancy.h"

#include <HostTestTools.h>
#include <SceneHarness.h>
#include <TestPaths.h>

#include <fstream>
#include <memory>
#include <string>

inline SceneHarnessOptions LakeOptions(const std::string& host = "VerdancyWallpaper")
{
    SceneHarnessOptions options;
    // The audio library reads its output once per process: every village of
    // the test program plays into the recording.
    options.recordSound = true;
    options.readPixels = false;
    options.folders.push_back(TestPaths::BinDir() + "/Resources/Base/Materials/Village");
    options.AddContentFolder(SceneKits::FolderOf(host));
    return options;
}

// The kit's values (given) with the lines after them, as a values file of
// their own that the options name.
inline void UseLakeValues(SceneHarnessOptions& options, const std::string& values, const std::string& lines)
{
    const std::string folder = TestPaths::MakeTempDir("lake-values");
    std::ofstream(folder + "/variant_values.txt") << values << lines;
    options.folders.insert(options.folders.begin(), folder);
    options.options["values.txt"] = "variant_values.txt";
}

// The scene, or null when it did not load.
inline std::unique_ptr<SceneHarness> LoadLake(Verdancy* lake, const SceneHarnessOptions& options)
{
    EnterTestWorkingFolder();
    auto harness = std::make_unique<SceneHarness>(lake, options);
    if (!harness->Load())
        return nullptr;
    return harness;
}

inline Verdancy& Lake(const SceneHarness& harness)
{
    return *static_cast<Verdancy*>(harness.App());
}
