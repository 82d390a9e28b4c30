#pragma once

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
    options.folders = {TestPaths::BinDir() + "/Resources/Base/Textures",
                       TestPaths::BinDir() + "/Resources/Base/Textures/Effects",
                       TestPaths::BinDir() + "/Resources/Base/Effects",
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
    const std::string kit = TestPaths::MakeTempDir("NightharrowWithout");
    std::filesystem::copy(SceneKits::FolderOf("NightharrowWallpaper"), kit,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    std::ifstream in(kit + "/Nightharrow.SSS", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ScenePack::Scene garden;
    garden.ParseFromString(bytes);
    auto* nodes = garden.mutable_geomobject();
    nodes->erase(std::remove_if(nodes->begin(), nodes->end(),
                                [&](const ScenePack::GeomObject& node) { return objects.count(node.object().name()); }),
                 nodes->end());
    std::ofstream(kit + "/Nightharrow.SSS", std::ios::binary | std::ios::trunc) << garden.SerializeAsString();
    for (const std::string& file : files)
        std::filesystem::remove(kit + "/" + file);
    return kit;
}
