// A frame of the globe in the Civitane mode (update, the people manager's
// culling and index rewrite, a 1280x720 render) against a bare OGRE loop
// drawing the same loaded content.
#include "Lumerant/Products/Orbelline/GlobeSceneRun.h"

#include "GlobeInMode.h"
#include "SceneFrameRatio.h"

#include "Orbelline/App/Orbelline.h"

#include <HostTestTools.h>
#include <SceneHarness.h>

#include <benchmark/benchmark.h>

namespace
{
void BM_OrbellineCivitaneFrame(benchmark::State& state)
{
    EnterTestWorkingFolder();
    const auto ready = [](const Orbelline3D::COrbelline& globe) { return globe.peopleManager != nullptr; };
    RunSceneFrameRatio(state, new GlobeInMode("Civitane", 4, ready), GlobeSceneRun::KitOptions({}, 1, 1280, 720));
}
BENCHMARK(BM_OrbellineCivitaneFrame)->Unit(benchmark::kMicrosecond);
}
