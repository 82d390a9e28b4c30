#pragma once

#include "Cairnfell/Cairnfell/Cairnfell.h"
#include "Cairnfell/Cairnfell/CairnfellWallpaper.h"
#include "Lumerant/TestSupport/KitCopies.h"
#include "Lumerant/TestSupport/SceneKits.h"

#include <HostTestTools.h>
#include <SceneHarness.h>
#include <TestPaths.h>

#include <Scene.pb.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

// The snowy valley under the harness as the program sets it up: the base
// textures and the host's own folders beside the kit (or a copy of it).
inline SceneHarnessOptions SnowyValleyOptions(const std::string& kit = SceneKits::FolderOf("CairnfellWallpaper"))
{
    EnterTestWorkingFolder();
    SceneHarnessOptions options;
    for (const std::string& folder : CairnfellWallpaper::OwnFolders())
        options.folders.push_back(TestPaths::BinDir() + "/" + folder);
    options.AddContentFolder(kit);
    return options;
}

// Every object of the kit's train pack whose name begins with one of the prefixes.
inline std::set<std::string> TrainObjects(const std::vector<std::string>& prefixes)
{
    std::ifstream in(SceneKits::FolderOf("CairnfellWallpaper") + "/Train_01.SSS", std::ios::binary);
    ScenePack::Scene scene;
    scene.ParseFromString(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    std::set<std::string> names;
    for (const ScenePack::GeomObject& node : scene.geomobject())
        for (const std::string& prefix : prefixes)
            if (node.object().name().compare(0, prefix.size(), prefix) == 0)
                names.insert(node.object().name());
    return names;
}

// A copy of the kit whose valley lacks the named objects, whose trains lack
// the objects named by the prefixes, with the values lines of SetKitValues.
inline std::string SnowyValleyKit(const std::set<std::string>& objects, const std::vector<std::string>& trainPrefixes,
                                  const std::vector<std::string>& values)
{
    const std::string kit = CopyKitWithout(SceneKits::FolderOf("CairnfellWallpaper"), "Cairnfell.SSS", objects);
    if (!trainPrefixes.empty())
    {
        const std::string trains = CopyKitWithout(kit, "Train_01.SSS", TrainObjects(trainPrefixes));
        std::filesystem::copy_file(trains + "/Train_01.SSS", kit + "/Train_01.SSS",
                                   std::filesystem::copy_options::overwrite_existing);
    }
    SetKitValues(kit, values);
    return kit;
}
