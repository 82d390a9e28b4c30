// The globe's per-frame sun and its map change: the sun's place at the
// scene time (every frame), and a map change that moves the kit globe's
// continents to other texture variants and back.
#include "Lumerant/Products/Orbelline/KitGlobeScene.h"

#include "Orbelline/Time/SunPosition.h"

#include <HostTestTools.h>
#include <SceneHarness.h>
#include <TestPaths.h>

#include <benchmark/benchmark.h>

namespace
{
void BM_ComputeSunPosition(benchmark::State& state)
{
    float declination = 0.0f;
    float longitude = 0.0f;
    double extraDays = 0.0;
    for (auto _ : state)
    {
        Orbelline3D::ComputeSunPosition(extraDays, declination, longitude);
        benchmark::DoNotOptimize(declination);
        benchmark::DoNotOptimize(longitude);
        extraDays += 1e-3;
    }
}
BENCHMARK(BM_ComputeSunPosition);

// Each iteration is one map change: political and physical in turn.
void BM_OrbellineMapStatesLoad(benchmark::State& state)
{
    EnterTestWorkingFolder();
    SceneHarnessOptions options;
    options.AddContentFolder(TestPaths::BinDir() + "/Resources/OrbellineLite");
    auto* scene = new KitGlobeScene();
    SceneHarness harness(scene, options);
    if (!harness.Load())
    {
        state.SkipWithError("the kit globe did not load");
        return;
    }
    harness.Frame();
    int kind = Orbelline3D::kMapPolitical;
    for (auto _ : state)
    {
        scene->mapStates.Load(kind);
        kind = kind == Orbelline3D::kMapPolitical ? Orbelline3D::kMapPhysical : Orbelline3D::kMapPolitical;
    }
}
BENCHMARK(BM_OrbellineMapStatesLoad)->Unit(benchmark::kMicrosecond);
}
