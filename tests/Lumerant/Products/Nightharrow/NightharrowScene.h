#pragma once

#include "Lumerant/TestSupport/KitCopies.h"
#include "Lumerant/TestSupport/SceneKits.h"
#include "Nightharrow/Nightharrow/Nightharrow.h"

#include <HostTestTools.h>
#include <SceneHarness.h>
#include <TestPaths.h>

#include <Scene.pb.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>

// The garden under the harness as the program sets it up: the base textures
// (the program reads them recursively), the host's water templates and
// starry sky beside the kit (or a copy of it with other files).
inline SceneHarnessOptions GardenOptions(const std::string& kit = SceneKits::FolderOf("NightharrowWallpaper"))
{
    EnterTestWorkingFolder();
    SceneHarnessOptions options;
    options.folders = {TestPaths::BinDir() + "/Resources/Base/Effects",
                       TestPaths::BinDir() + "/Resources/Effects/StarrySky"};
    options.AddContentFolder(kit);
    return options;
}

// Null when the garden does not load.
inline std::unique_ptr<SceneHarness> LoadGarden(Nightharrow* garden, const SceneHarnessOptions& options = GardenOptions())
{
    auto harness = std::make_unique<SceneHarness>(garden, options);
    if (!harness->Load())
        return nullptr;
    return harness;
}

// A copy of the kit whose garden lacks the named objects and which lacks the
// named files (paths in the kit).
inline std::string KitWithout(const std::set<std::string>& objects, const std::set<std::string>& files = {})
{
    return CopyKitWithout(SceneKits::FolderOf("NightharrowWallpaper"), "Nightharrow.SSS", objects, files);
}
