// A frame of the croft on its kit against a bare OGRE loop drawing the same
// content, and one chimney's smoke stepped and written at its full 20000 puffs.
#include "SceneFrameRatio.h"

#include "Lumerant/TestSupport/SceneKits.h"
#include "Vantscroft/Smoke/TSmokeSource.h"
#include "Vantscroft/Vantscroft/Vantscroft.h"

#include <HostTestTools.h>
#include <TestPaths.h>

#include <OgreSceneManager.h>

#include <benchmark/benchmark.h>

namespace
{
SceneHarnessOptions CroftOptions()
{
    EnterTestWorkingFolder();
    SceneHarnessOptions options;
    options.folders = {TestPaths::BinDir() + "/Resources/Base/Effects", TestPaths::BinDir() + "/Resources/Effects/Smoke"};
    options.AddContentFolder(SceneKits::FolderOf("VantscroftWallpaper"));
    return options;
}

void BM_VantscroftFrame(benchmark::State& state)
{
    RunSceneFrameRatio(state, new Vantscroft(), CroftOptions());
}
BENCHMARK(BM_VantscroftFrame)->Unit(benchmark::kMicrosecond);

// The smoke of one chimney kept full: puffs live long and are born many a
// frame, so that every step moves and writes the whole mesh.
void BM_VantscroftSmokeAtFullMesh(benchmark::State& state)
{
    SceneHarness harness(new Vantscroft(), CroftOptions());
    if (!harness.Load())
    {
        state.SkipWithError("the croft does not load");
        return;
    }
    Vantscroft3D::CSmokeParticleSystem system;
    system.renderer.sceneManager = harness.App()->sceneManager;
    system.renderer.enabled = true;
    system.options.lifeTimeFrom = system.options.lifeTimeTo = 1000.0f;
    system.options.appearTimeFrom = system.options.appearTimeTo = 1e-5f;
    while (system.particles.size() < Vantscroft3D::CSmokeParticleRenderer::kMaxParticles)
        system.Update(0.01f);
    system.renderer.CreateGeometry();
    system.options.appearTimeFrom = system.options.appearTimeTo = 1000.0f;
    for (auto _ : state)
    {
        system.Update(0.025f);
        system.renderer.FillVertexBuffer();
    }
    state.counters["particles"] = static_cast<double>(system.particles.size());
}
BENCHMARK(BM_VantscroftSmokeAtFullMesh)->Unit(benchmark::kMicrosecond);
}
