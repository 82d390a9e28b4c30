// A frame of the globe in the Marvessa mode (its merged buildings updated for
// the view, the routes, wheels, pumps, planes and ships; 1280x720) against a
// bare OGRE loop drawing the same loaded content.
#include "Lumerant/Products/Orbelline/GlobeSceneRun.h"

#include "GlobeInMode.h"
#include "SceneFrameRatio.h"

#include "Orbelline/App/Orbelline.h"
#include "Orbelline/Entities/OrbellineEntitiesManager.h"

#include <benchmark/benchmark.h>

namespace
{
void BM_OrbellineMarvessaFrame(benchmark::State& state)
{
    EnterTestWorkingFolder();
    const auto ready = [](const Orbelline3D::COrbelline& globe) { return globe.buildingsManager != nullptr; };
    RunSceneFrameRatio(state, new GlobeInMode("Marvessa", 1, ready), GlobeSceneRun::KitOptions({}, 1, 1280, 720));
}
BENCHMARK(BM_OrbellineMarvessaFrame)->Unit(benchmark::kMicrosecond);
}
