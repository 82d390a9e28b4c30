// The monument scenes on their kit: a frame of Ostrevane (the sun, its flare
// and the fog that follows the view) and of Duskaran (the starry sky, the
// moon's glow, nine flares and the falling stars), each against a bare OGRE
// loop drawing the same content.
#include "SceneFrameRatio.h"

#include "Lumerant/TestSupport/SceneKits.h"
#include "Monuments/Duskaran/Duskaran.h"
#include "Monuments/Ostrevane/Ostrevane.h"

#include <HostTestTools.h>

#include <string>

namespace
{
SceneHarnessOptions MonumentOptions(const std::string& valuesFile)
{
    EnterTestWorkingFolder();
    SceneHarnessOptions options;
    options.folders.push_back("Resources/Base/Materials/Monuments");
    options.AddContentFolder(SceneKits::FolderOf("OstrevaneWallpaper"));
    options.options["values.txt"] = valuesFile;
    return options;
}

void BM_OstrevaneFrame(benchmark::State& state)
{
    RunSceneFrameRatio(state, new Ostrevane(), MonumentOptions("Ostrevane_values.txt"));
}
BENCHMARK(BM_OstrevaneFrame)->Unit(benchmark::kMicrosecond);

void BM_DuskaranFrame(benchmark::State& state)
{
    RunSceneFrameRatio(state, new Duskaran(), MonumentOptions("Duskaran_values.txt"));
}
BENCHMARK(BM_DuskaranFrame)->Unit(benchmark::kMicrosecond);
}
