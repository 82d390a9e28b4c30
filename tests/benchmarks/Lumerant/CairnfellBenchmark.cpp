// A frame of the snowy valley on its kit against a bare OGRE loop drawing
// the same content.
#include "SceneFrameRatio.h"

#include "Cairnfell/Cairnfell/Cairnfell.h"
#include "Cairnfell/Cairnfell/CairnfellWallpaper.h"
#include "Lumerant/TestSupport/SceneKits.h"

#include <HostTestTools.h>
#include <TestPaths.h>

#include <benchmark/benchmark.h>

namespace
{
void BM_CairnfellFrame(benchmark::State& state)
{
    EnterTestWorkingFolder();
    SceneHarnessOptions options;
    for (const std::string& folder : CairnfellWallpaper::OwnFolders())
        options.folders.push_back(TestPaths::BinDir() + "/" + folder);
    options.AddContentFolder(SceneKits::FolderOf("CairnfellWallpaper"));
    RunSceneFrameRatio(state, new Cairnfell(), options);
}
BENCHMARK(BM_CairnfellFrame)->Unit(benchmark::kMicrosecond);
}
