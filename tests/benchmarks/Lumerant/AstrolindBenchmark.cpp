// The stargazing scene on its kit: a frame of the sky map (stars, figures,
// captions, grid, planets, the sun with its flares) against a bare OGRE loop
// drawing the same loaded content.
#include "SceneFrameRatio.h"

#include "Lumerant/Products/Astrolind/AstrolindRun.h"

#include <benchmark/benchmark.h>

namespace
{
void BM_AstrolindFrame(benchmark::State& state)
{
    EnterTestWorkingFolder();
    RunSceneFrameRatio(state, new Astrolind("en"), AstrolindOptions({}, 1280, 720));
}
BENCHMARK(BM_AstrolindFrame)->Unit(benchmark::kMicrosecond);
}
