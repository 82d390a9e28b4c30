// A frame of the globe in the Florique mode on its kit (the forests' three
// merged managers culled and levelled, the trees' wind time, the grass)
// against a bare OGRE loop drawing the same loaded content; and the mode
// entered and left on the loaded globe.
#include "Lumerant/Products/Orbelline/GlobeSceneRun.h"

#include "GlobeInMode.h"
#include "SceneFrameRatio.h"

#include "Orbelline/App/Orbelline.h"
#include "Orbelline/Entities/TreesEntityManager.h"

#include <HostTestTools.h>
#include <ScopedEnvironment.h>
#include <SceneHarness.h>
#include <TestPaths.h>

#include <benchmark/benchmark.h>

namespace
{
// The kit at a size, from the test working folder.
SceneHarnessOptions OrbellineFloriqueGlobeOptions(unsigned int width, unsigned int height)
{
    EnterTestWorkingFolder();
    return GlobeSceneRun::KitOptions({}, 1, width, height);
}

// The grass cache of a folder of the run's own.
struct OwnCacheFolder
{
    OwnCacheFolder() { environment.Set("XDG_CACHE_HOME", TestPaths::MakeTempDir("FloriqueBenchmark")); }
    ScopedEnvironment environment;
};

void BM_OrbellineFloriqueFrame(benchmark::State& state)
{
    OwnCacheFolder cache;
    const auto ready = [](const Orbelline3D::COrbelline& globe) { return globe.treeCrowns != nullptr; };
    RunSceneFrameRatio(state, new GlobeInMode("Florique", 1, ready), OrbellineFloriqueGlobeOptions(1280, 720));
}
BENCHMARK(BM_OrbellineFloriqueFrame)->Unit(benchmark::kMicrosecond);

// Each iteration enters the mode from Ondrelle and goes back.
void BM_OrbellineFloriqueSwitch(benchmark::State& state)
{
    OwnCacheFolder cache;
    SceneHarnessOptions options = OrbellineFloriqueGlobeOptions(320, 180);
    options.readPixels = false;
    auto* scene = new Orbelline3D::COrbelline();
    SceneHarness harness(scene, options);
    if (!harness.Load())
    {
        state.SkipWithError("the globe did not load");
        return;
    }
    scene->SetMode("Ondrelle", 1);
    for (auto _ : state)
    {
        scene->SetMode("Florique", 1);
        scene->SetMode("Ondrelle", 1);
    }
}
BENCHMARK(BM_OrbellineFloriqueSwitch)->Unit(benchmark::kMillisecond)->Iterations(5);
}
