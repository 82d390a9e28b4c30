// A frame of the haunted garden on its kit against a bare OGRE loop drawing
// the same content.
#include "SceneFrameRatio.h"

#include "Lumerant/TestSupport/SceneKits.h"
#include "Nightharrow/Nightharrow/Nightharrow.h"

#include <HostTestTools.h>
#include <TestPaths.h>

#include <benchmark/benchmark.h>

namespace
{
void BM_NightharrowFrame(benchmark::State& state)
{
    EnterTestWorkingFolder();
    SceneHarnessOptions options;
    options.folders = {TestPaths::BinDir() + "/Resources/Base/Effects",
                       TestPaths::BinDir() + "/Resources/Effects/StarrySky"};
    options.AddContentFolder(SceneKits::FolderOf("NightharrowWallpaper"));
    RunSceneFrameRatio(state, new Nightharrow(), options);
}
BENCHMARK(BM_NightharrowFrame)->Unit(benchmark::kMicrosecond);
}
