// A frame of the river valley on its kit against a bare OGRE loop drawing
// the same content.
#include "SceneFrameRatio.h"

#include "Elowmere/Elowmere/Elowmere.h"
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
    options.folders = {TestPaths::BinDir() + "/Resources/Base/Materials/Watermill",
                       TestPaths::BinDir() + "/Resources/Base/Effects"};
    options.AddContentFolder(SceneKits::FolderOf("ElowmereWallpaper"));
    RunSceneFrameRatio(state, new Elowmere(), options);
}
BENCHMARK(BM_ElowmereFrame)->Unit(benchmark::kMicrosecond);
}
