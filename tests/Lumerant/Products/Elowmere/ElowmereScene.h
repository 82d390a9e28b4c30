#pragma once

#include "Elowmere/Elowmere/Elowmere.h"
#include "Elowmere/Elowmere/ElowmereWallpaper.h"
#include "Lumerant/TestSupport/KitCopies.h"
#include "Lumerant/TestSupport/SceneKits.h"

#include <HostTestTools.h>
#include <SceneHarness.h>
#include <TestPaths.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

// The valley under the harness as the program sets it up: the base textures
// (which the program reads by their paths) and the host's own folders beside
// the kit (or a copy of it with other files).
inline SceneHarnessOptions ValleyOptions(const std::string& kit = SceneKits::FolderOf("ElowmereWallpaper"))
{
    EnterTestWorkingFolder();
    SceneHarnessOptions options;
    for (const std::string& folder : ElowmereWallpaper::OwnFolders())
        options.folders.push_back(TestPaths::BinDir() + "/" + folder);
    options.AddContentFolder(kit);
    return options;
}

// Null when the valley does not load.
inline std::unique_ptr<SceneHarness> LoadValley(Elowmere* valley, const SceneHarnessOptions& options = ValleyOptions())
{
    auto harness = std::make_unique<SceneHarness>(valley, options);
    if (!harness->Load())
        return nullptr;
    return harness;
}

// A copy of the kit whose valley lacks the named objects and which lacks the
// named files (paths in the kit); each line of values ("key value") replaces
// the key's line in the values file, a key alone takes it out.
inline std::string ValleyKitWithout(const std::set<std::string>& objects, const std::set<std::string>& files = {},
                                    const std::vector<std::string>& values = {})
{
    const std::string kit = CopyKitWithout(SceneKits::FolderOf("ElowmereWallpaper"), "Elowmere.SSS", objects, files);
    const auto keyOf = [](const std::string& line) { return line.substr(0, line.find(' ')); };
    std::vector<std::string> lines;
    {
        std::ifstream in(kit + "/values.txt");
        for (std::string line; std::getline(in, line);)
        {
            const bool replaced = std::any_of(values.begin(), values.end(),
                                              [&](const std::string& value) { return keyOf(value) == keyOf(line); });
            if (!replaced)
                lines.push_back(line);
        }
    }
    std::ofstream out(kit + "/values.txt", std::ios::trunc);
    for (const std::string& line : lines)
        out << line << "\n";
    for (const std::string& value : values)
        if (value.find(' ') != std::string::npos)
            out << value << "\n";
    return kit;
}
