// A frame of the river valley on its kit against a bare OGRE loop drawing
// the same content.
#include "SceneFrameRatio.h"

#include "Elowmere/Elowmere/Elowmere.h"
#include "Elowmere/Elowmere/ElowmereWallpaper.h"
#include "Lumerant/TestSupport/SceneKits.h"

#include <HostTestTools.h>
#include <TestPaths.h>

#include <benchmark/benchmark.h>

namespace
{
void BM_ElowmereFrame(benchmark::State& state)
{
    EnterTestWorkingFolder();
    SceneHarnessOptions options;
    for (const std::string& folder : ElowmereWallpaper::OwnFolders())
        options.folders.push_back(TestPaths::BinDir() + "/" + folder);
    options.AddContentFolder(SceneKits::FolderOf("ElowmereWallpaper"));
    RunSceneFrameRatio(state, new Elowmere(), options);
}
BENCHMARK(BM_ElowmereFrame)->Unit(benchmark::kMicrosecond);
}
