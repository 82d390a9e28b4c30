// The Chronelle on its kit: a frame against a bare OGRE loop drawing the same
// content, and the water's two jobs on the kit's 256 x 72 grid: a step of the
// water thread and the render thread's rebuild of the vertices.
#include "SceneFrameRatio.h"

#include "Lumerant/TestSupport/SceneKits.h"
#include "TheChronelle/TheChronelle/TheChronelle.h"

#include <HostTestTools.h>

namespace
{
// The scene on its kit, its water rippling for a second of steps.
struct LoadedScene
{
    LoadedScene()
    {
        EnterTestWorkingFolder();
        SceneHarnessOptions options;
        options.AddContentFolder(SceneKits::FolderOf("ChronelleWallpaper"));
        harness = std::make_unique<SceneHarness>(new TheChronelle(0), options);
        if (harness->Load())
            water = static_cast<TheChronelle*>(harness->App())->GetClockWater();
        for (int step = 0; water && step < 80; ++step)
            water->Step(0.01f);
    }

    std::unique_ptr<SceneHarness> harness;
    TheChronelle3D::CClockWater* water = nullptr;
};

void BM_TheChronelleWaterStep(benchmark::State& state)
{
    LoadedScene scene;
    if (!scene.water)
    {
        state.SkipWithError("the scene did not load");
        return;
    }
    for (auto _ : state)
        scene.water->Step(0.01f);
    state.counters["cells"] = static_cast<double>(scene.water->Columns() * scene.water->Rows());
}
BENCHMARK(BM_TheChronelleWaterStep)->Unit(benchmark::kMicrosecond);

void BM_TheChronelleWaterUpdateVertices(benchmark::State& state)
{
    LoadedScene scene;
    if (!scene.water)
    {
        state.SkipWithError("the scene did not load");
        return;
    }
    for (auto _ : state)
        scene.water->UpdateVertices();
}
BENCHMARK(BM_TheChronelleWaterUpdateVertices)->Unit(benchmark::kMicrosecond);

void BM_TheChronelleFrame(benchmark::State& state)
{
    EnterTestWorkingFolder();
    SceneHarnessOptions options;
    options.AddContentFolder(SceneKits::FolderOf("ChronelleWallpaper"));
    RunSceneFrameRatio(state, new TheChronelle(0), options);
}
BENCHMARK(BM_TheChronelleFrame)->Unit(benchmark::kMicrosecond);
}
