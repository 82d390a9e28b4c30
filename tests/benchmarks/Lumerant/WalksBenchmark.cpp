// The walks on their kits: a frame of each against a bare OGRE loop drawing
// the same content (Tarnwick with its leaves, roe, glow and sound groups).
#include "SceneFrameRatio.h"

#include "Lumerant/TestSupport/SceneKits.h"
#include "Walks/Tarnwick/Tarnwick.h"
#include "Walks/Thistlebourne/Thistlebourne.h"

#include <HostTestTools.h>

namespace
{
SceneHarnessOptions KitOptions(const std::string& hostClass)
{
    EnterTestWorkingFolder();
    SceneHarnessOptions options;
    options.AddContentFolder(SceneKits::FolderOf(hostClass));
    return options;
}

void BM_TarnwickFrame(benchmark::State& state)
{
    RunSceneFrameRatio(state, new Tarnwick(), KitOptions("TarnwickWallpaper"));
}
BENCHMARK(BM_TarnwickFrame)->Unit(benchmark::kMicrosecond);

void BM_ThistlebourneFrame(benchmark::State& state)
{
    RunSceneFrameRatio(state, new Thistlebourne(), KitOptions("ThistlebourneWallpaper"));
}
BENCHMARK(BM_ThistlebourneFrame)->Unit(benchmark::kMicrosecond);
}
