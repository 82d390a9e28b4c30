#pragma once

#include "Braziel/Braziel/Braziel.h"
#include "Lumerant/TestSupport/SceneKits.h"

#include <HostTestTools.h>
#include <SceneHarness.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

// The kit the build writes for the fireside's host.
inline std::string BrazielKitFolder()
{
    return SceneKits::FolderOf("BrazielWallpaper");
}

// The fireside (or the scene given) on its kit under the harness, in a fresh
// working folder, with the kit's values unless the options name others.
inline std::unique_ptr<SceneHarness> LoadBraziel(Braziel* scene = new Braziel(),
                                                 SceneHarnessOptions options = SceneHarnessOptions())
{
    EnterTestWorkingFolder();
    options.AddContentFolder(BrazielKitFolder());
    auto harness = std::make_unique<SceneHarness>(scene, options);
    if (!harness->Load())
        return nullptr;
    return harness;
}

// Options whose values file is the kit's with the values given replaced,
// written into the folder (which outlives the working folder LoadBraziel enters).
inline SceneHarnessOptions WithValues(const std::map<std::string, std::string>& changed,
                                      const std::filesystem::path& folder)
{
    std::ifstream kit(BrazielKitFolder() + "/values.txt");
    std::ostringstream values;
    std::string line;
    while (std::getline(kit, line))
    {
        const std::string name = line.substr(0, line.find(' '));
        const auto replaced = changed.find(name);
        values << name << ' ' << (replaced != changed.end() ? replaced->second : line.substr(name.size() + 1)) << '\n';
    }
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "braziel_test_values.txt") << values.str();
    SceneHarnessOptions options;
    options.folders.push_back(folder.string());
    options.options["values.txt"] = "braziel_test_values.txt";
    return options;
}
