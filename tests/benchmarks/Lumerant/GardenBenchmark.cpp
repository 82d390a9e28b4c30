// The Petalune garden on its kit (pond, waterfall, fish, leaf falls, the leaf
// stream and the shade boxes) and the Glimmerholt garden (pond, waterfall,
// fish, starry sky, lamps, candles and snow): a frame of each against a bare
// OGRE loop drawing the same content.
#include "SceneFrameRatio.h"

#include "Garden/Glimmerholt/GlimmerholtWallpaper.h"
#include "Garden/Petalune/PetaluneWallpaper.h"
#include "Lumerant/TestSupport/SceneKits.h"

#include <HostTestTools.h>

#include <string>
#include <vector>

namespace
{
// A garden as its host makes it, on the gardens' kit with the folders the host adds.
template <typename Host, typename Scene>
void RunGardenFrameRatio(benchmark::State& state, const std::vector<std::string>& ownFolders = {})
{
    EnterTestWorkingFolder();
    SceneHarnessOptions options;
    options.folders.push_back("Resources/Base/Effects");
    options.folders.insert(options.folders.end(), ownFolders.begin(), ownFolders.end());
    // The gardens share one kit.
    options.AddContentFolder(SceneKits::FolderOf("PetaluneWallpaper"));
    options.options["values.txt"] = Host::kValuesFile;
    auto* garden = new Scene();
    Host::Configure(*garden);
    RunSceneFrameRatio(state, garden, options);
}

void BM_PetaluneFrame(benchmark::State& state)
{
    RunGardenFrameRatio<PetaluneWallpaper, Petalune>(state);
}
BENCHMARK(BM_PetaluneFrame)->Unit(benchmark::kMicrosecond);

void BM_GlimmerholtFrame(benchmark::State& state)
{
    RunGardenFrameRatio<GlimmerholtWallpaper, Glimmerholt>(state, GlimmerholtWallpaper::OwnFolders());
}
BENCHMARK(BM_GlimmerholtFrame)->Unit(benchmark::kMicrosecond);
}
