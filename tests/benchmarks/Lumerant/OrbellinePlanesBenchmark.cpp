// The airplanes layer: one group update (retirement checks, flight steps,
// contrail points and the contrail mesh streamed) with 30 flying planes of
// two emitters each, on the kit's globe.
#include "Lumerant/Products/Orbelline/PlanesScene.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
void BM_PlaneGroupUpdateWith30Planes(benchmark::State& state)
{
    PlanesScene* scene = nullptr;
    std::unique_ptr<SceneHarness> harness = MakePlanesHarness(scene);
    if (!harness->Load())
    {
        state.SkipWithError("the planes scene did not load");
        return;
    }
    scene->stepping = false;
    Orbelline3D::CPlaneGroup* europe = scene->Group("Europe");
    for (int frame = 0; frame < 60 && europe->FlyingCount() < 30; ++frame)
        europe->Update();
    for (auto _ : state)
        europe->Update();
    state.counters["flying"] = static_cast<double>(europe->FlyingCount());
}
BENCHMARK(BM_PlaneGroupUpdateWith30Planes)->Unit(benchmark::kMicrosecond);
}
