// The Petalune garden on its kit (pond, waterfall, fish, leaf falls, the leaf
// stream and the shade boxes): a frame against a bare OGRE loop drawing the
// same content.
#include "SceneFrameRatio.h"

#include "Garden/Petalune/PetaluneWallpaper.h"
#include "Lumerant/TestSupport/SceneKits.h"

#include <HostTestTools.h>

namespace
{
void BM_PetaluneFrame(benchmark::State& state)
{
    EnterTestWorkingFolder();
    SceneHarnessOptions options;
    options.folders.push_back("Resources/Base/Effects");
    options.AddContentFolder(SceneKits::FolderOf("PetaluneWallpaper"));
    options.options["values.txt"] = PetaluneWallpaper::kValuesFile;
    auto* garden = new Petalune();
    PetaluneWallpaper::Configure(*garden);
    RunSceneFrameRatio(state, garden, options);
}
BENCHMARK(BM_PetaluneFrame)->Unit(benchmark::kMicrosecond);
}
