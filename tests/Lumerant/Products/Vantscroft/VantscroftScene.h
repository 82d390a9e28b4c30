#pragma once

#include "Lumerant/TestSupport/SceneKits.h"
#include "Vantscroft/Vantscroft/Vantscroft.h"

#include <HostTestTools.h>
#include <SceneHarness.h>
#include <TestPaths.h>

#include <Scene.pb.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

// The croft under the harness as the program sets it up: the base textures,
// the host's water templates and smoke beside the kit (or a copy of it).
inline SceneHarnessOptions CroftOptions(const std::string& kit = SceneKits::FolderOf("VantscroftWallpaper"))
{
    EnterTestWorkingFolder();
    SceneHarnessOptions options;
    options.folders = {TestPaths::BinDir() + "/Resources/Base/Effects",
                       TestPaths::BinDir() + "/Resources/Effects/Smoke"};
    options.AddContentFolder(kit);
    return options;
}

// Null when the croft does not load.
inline std::unique_ptr<SceneHarness> LoadCroft(Vantscroft* croft, const SceneHarnessOptions& options = CroftOptions())
{
    auto harness = std::make_unique<SceneHarness>(croft, options);
    if (!harness->Load())
        return nullptr;
    return harness;
}

// A copy of the kit with the scene file changed by edit and the named files
// (paths in the kit) replaced by their texts (an empty text removes the file).
inline std::string EditedKit(const std::function<void(ScenePack::Scene&)>& edit,
                             const std::map<std::string, std::string>& files = {})
{
    const std::string kit = TestPaths::MakeTempDir("VantscroftEdited");
    std::filesystem::copy(SceneKits::FolderOf("VantscroftWallpaper"), kit,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    std::ifstream in(kit + "/Vantscroft.SSS", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ScenePack::Scene scene;
    scene.ParseFromString(bytes);
    edit(scene);
    std::ofstream(kit + "/Vantscroft.SSS", std::ios::binary | std::ios::trunc) << scene.SerializeAsString();
    for (const auto& [file, text] : files)
    {
        if (text.empty())
            std::filesystem::remove(kit + "/" + file);
        else
            std::ofstream(kit + "/" + file, std::ios::trunc) << text;
    }
    return kit;
}
