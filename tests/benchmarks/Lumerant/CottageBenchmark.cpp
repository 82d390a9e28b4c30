// The cottages on their kit: a frame of the night cottage (cameras, water,
// flames, people with their projected shadows, stars, birds) and of the day
// cottage (heads, butterflies, depth shadows, the sun) against a bare OGRE
// loop drawing the same content.
#include "SceneFrameRatio.h"

#include "Lumerant/TestSupport/SceneKits.h"
#include "Cottage/Morrowick/Morrowick.h"
#include "Cottage/Quillstead/Quillstead.h"

#include <HostTestTools.h>
#include <TestPaths.h>

#include <string>
#include <vector>

namespace
{
// The kit with the program folders and the values file of the host.
SceneHarnessOptions CottageOptions(const std::string& host, const std::string& values,
                                   const std::vector<std::string>& folders)
{
    EnterTestWorkingFolder();
    SceneHarnessOptions options;
    for (const std::string& folder : folders)
        options.folders.push_back(TestPaths::BinDir() + "/Resources/" + folder);
    options.options["values.txt"] = values;
    options.AddContentFolder(SceneKits::FolderOf(host));
    return options;
}

void BM_MorrowickFrame(benchmark::State& state)
{
    SceneHarnessOptions options = CottageOptions("MorrowickWallpaper", "Morrowick_values.txt",
                                                 {"Base/Materials/Watermill", "Base/Effects", "Effects/StarrySky"});
    options.options["EnableShadows"] = "true";
    RunSceneFrameRatio(state, new Morrowick(), options);
}
BENCHMARK(BM_MorrowickFrame)->Unit(benchmark::kMicrosecond);

void BM_QuillsteadFrame(benchmark::State& state)
{
    RunSceneFrameRatio(state, new Quillstead(),
                       CottageOptions("QuillsteadWallpaper", "Quillstead_values.txt",
                                      {"Base/Materials/Watermill", "Base/Effects"}));
}
BENCHMARK(BM_QuillsteadFrame)->Unit(benchmark::kMicrosecond);
}
