// The walks on their kits: a frame of each against a bare OGRE loop drawing
// the same content (Tarnwick with its leaves, roe, glow and sound groups;
// Fennmarch with its units' projected shadows on and off).
#include "SceneFrameRatio.h"

#include "Lumerant/TestSupport/SceneKits.h"
#include "Walks/Fennmarch/Fennmarch.h"
#include "Walks/Primrell/Primrell.h"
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

void BM_PrimrellFrame(benchmark::State& state)
{
    RunSceneFrameRatio(state, new Primrell(), KitOptions("PrimrellWallpaper"));
}
BENCHMARK(BM_PrimrellFrame)->Unit(benchmark::kMicrosecond);

// Argument 1: shadows on (the hosts' "true"), 0: off.
void BM_FennmarchFrame(benchmark::State& state)
{
    SceneHarnessOptions options = KitOptions("FennmarchWallpaper");
    options.options["EnableShadows"] = state.range(0) ? "true" : "false";
    RunSceneFrameRatio(state, new Fennmarch(), options);
}
BENCHMARK(BM_FennmarchFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
}
