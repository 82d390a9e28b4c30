// The fireside on its kit, full and lite: a frame against a bare OGRE loop
// drawing the same content (heat haze and lava render textures included).
#include "SceneFrameRatio.h"

#include "Braziel/Braziel/BrazielLite.h"
#include "Lumerant/TestSupport/SceneKits.h"

#include <HostTestTools.h>

namespace
{
void RunFireside(benchmark::State& state, Braziel* scene)
{
    EnterTestWorkingFolder();
    SceneHarnessOptions options;
    options.AddContentFolder(SceneKits::FolderOf("BrazielWallpaper"));
    RunSceneFrameRatio(state, scene, options);
}

void BM_BrazielFrame(benchmark::State& state)
{
    RunFireside(state, new Braziel());
}
BENCHMARK(BM_BrazielFrame)->Unit(benchmark::kMicrosecond);

void BM_BrazielLiteFrame(benchmark::State& state)
{
    RunFireside(state, new BrazielLite());
}
BENCHMARK(BM_BrazielLiteFrame)->Unit(benchmark::kMicrosecond);
}
