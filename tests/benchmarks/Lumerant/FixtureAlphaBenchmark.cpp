// The FixtureAlpha scene on its kit: a frame against a bare OGRE loop
// drawing the same content.
#include "SceneFrameRatio.h"

#include "FixtureAlpha/FixtureAlpha/FixtureAlpha.h"
#include "Lumerant/TestSupport/SceneKits.h"

#include <HostTestTools.h>

namespace
{
void BM_FixtureAlphaFrame(benchmark::State& state)
{
    EnterTestWorkingFolder();
    SceneHarnessOptions options;
    options.AddContentFolder(SceneKits::FolderOf("FixtureAlphaWallpaper"));
    RunSceneFrameRatio(state, new FixtureAlpha(), options);
}
BENCHMARK(BM_FixtureAlphaFrame)->Unit(benchmark::kMicrosecond);
}
