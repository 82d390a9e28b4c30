#pragma once

#include "Lumerant/TestSupport/SceneKits.h"

#include <HostTestTools.h>
#include <SceneHarness.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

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

// How many pixels of two pictures of one size (red, green, blue, alpha bytes) differ by more than a little in
// any colour.
inline size_t CountDifferingPixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    size_t differing = 0;
    for (size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4)
        for (size_t c = 0; c < 3; ++c)
            if (std::abs(static_cast<int>(a[i + c]) - static_cast<int>(b[i + c])) > 24)
            {
                ++differing;
                break;
            }
    return differing;
}
