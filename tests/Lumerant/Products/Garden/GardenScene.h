#pragma once

#include "Lumerant/TestSupport/SceneKits.h"

#include <HostTestTools.h>
#include <SceneHarness.h>

#include <memory>
#include <string>

// A garden on the gardens' kit under the harness, in a fresh working folder,
// with the program's water and waterfall templates as its host adds them.
// Null when the scene does not load.
inline std::unique_ptr<SceneHarness> LoadGarden(BaseApplication* garden, const std::string& valuesFile,
                                                SceneHarnessOptions options = {})
{
    EnterTestWorkingFolder();
    options.options["values.txt"] = valuesFile;
    options.folders.push_back("Resources/Base/Effects");
    options.AddContentFolder(SceneKits::FolderOf("ShirenzaWallpaper"));
    auto harness = std::make_unique<SceneHarness>(garden, options);
    if (!harness->Load())
        return nullptr;
    return harness;
}

// The application as its host makes it.
template <typename Host, typename Scene>
Scene* MadeAsHostDoes()
{
    auto* scene = new Scene();
    Host::Configure(*scene);
    return scene;
}
