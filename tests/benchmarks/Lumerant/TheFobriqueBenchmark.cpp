// The Fobrique on its kit: a frame against a bare OGRE loop drawing the same
// content, and the water's two jobs on the kit's grid: a step of the water
// thread and the render thread's copy of the heights into the mesh.
#include "SceneFrameRatio.h"

#include "Lumerant/TestSupport/SceneKits.h"
#include "TheFobrique/TheFobrique/TheFobrique.h"

#include <HeadlessSceneRoot.h>
#include <HostTestTools.h>
#include <TuningControl.h>

namespace
{
using TheFobrique3D::TheFobriqueWater;

// The kit's water: 110 x 97 cells with a drop source.
void SetUpKitWater(TuningControl& tuning, TheFobriqueWater& water)
{
    const std::string prefix = "Water.HighQuality.";
    tuning.SetParameter(prefix + "Width", 640.0f);
    tuning.SetParameter(prefix + "Height", 560.0f);
    tuning.SetParameter(prefix + "CellSize", 6.0f);
    water.AddToTuningControl(&tuning, prefix);
    for (int step = 0; step < 60; ++step)
        water.Step();
}

void BM_TheFobriqueWaterStep(benchmark::State& state)
{
    TuningControl tuning;
    TheFobriqueWater water;
    SetUpKitWater(tuning, water);
    for (auto _ : state)
        water.Step();
    state.counters["cells"] = static_cast<double>(water.Columns() * water.Rows());
}
BENCHMARK(BM_TheFobriqueWaterStep)->Unit(benchmark::kMicrosecond);

void BM_TheFobriqueWaterUpdateMesh(benchmark::State& state)
{
    HeadlessSceneRoot root;
    TuningControl tuning;
    TheFobriqueWater water;
    SetUpKitWater(tuning, water);
    water.UpdateMesh(root.GetSceneManager());
    for (auto _ : state)
        water.UpdateMesh(root.GetSceneManager());
    water.DestroyMesh(root.GetSceneManager());
}
BENCHMARK(BM_TheFobriqueWaterUpdateMesh)->Unit(benchmark::kMicrosecond);

void BM_TheFobriqueFrame(benchmark::State& state)
{
    EnterTestWorkingFolder();
    SceneHarnessOptions options;
    options.AddContentFolder(SceneKits::FolderOf("TheFobriqueWallpaper"));
    RunSceneFrameRatio(state, new TheFobrique(), options);
}
BENCHMARK(BM_TheFobriqueFrame)->Unit(benchmark::kMicrosecond);
}
