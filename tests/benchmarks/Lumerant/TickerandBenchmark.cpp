// The Tickerand clock on its kit: a frame against a bare
// OGRE loop drawing the same content.
#include "SceneFrameRatio.h"

#include "Lumerant/TestSupport/SceneKits.h"
#include "Tickerand/Tickerand/Tickerand.h"

#include <HostTestTools.h>

namespace
{
void BM_TickerandFrame(benchmark::State& state)
{
    EnterTestWorkingFolder();
    SceneHarnessOptions options;
    options.AddContentFolder(SceneKits::FolderOf("TickerandWallpaper"));
    RunSceneFrameRatio(state, new Tickerand(0), options);
}
BENCHMARK(BM_TickerandFrame)->Unit(benchmark::kMicrosecond);
}
