// The winter village on its kit: a frame against a bare OGRE loop drawing the
// same content, and one snowfall step with the vertex fill at 30,000 flakes.
#include "SceneFrameRatio.h"

#include "Lumerant/TestSupport/SceneKits.h"
#include "Yulemont/Yulemont/Yulemont.h"

#include <HostTestTools.h>

namespace
{
SceneHarnessOptions YulemontOptions()
{
    EnterTestWorkingFolder();
    SceneHarnessOptions options;
    options.AddContentFolder(SceneKits::FolderOf("YulemontWallpaper"));
    return options;
}

void BM_YulemontFrame(benchmark::State& state)
{
    RunSceneFrameRatio(state, new Yulemont(), YulemontOptions());
}
BENCHMARK(BM_YulemontFrame)->Unit(benchmark::kMicrosecond);

void BM_YulemontSnowfallStepAndFillAt30000Flakes(benchmark::State& state)
{
    SceneHarnessOptions options = YulemontOptions();
    options.readPixels = false;
    auto* scene = new Yulemont();
    SceneHarness harness(scene, options);
    if (!harness.Load())
    {
        state.SkipWithError("the scene did not load");
        return;
    }
    Yulemont3D::CSnowfallParticleSystem& snow = scene->GetSnowfall();
    // Long-lived flakes, born as fast as there is room.
    snow.options.appearTimeFrom = 0.0f;
    snow.options.appearTimeTo = 0.0f;
    snow.options.lifeTimeFrom = 1000.0f;
    snow.options.lifeTimeTo = 1000.0f;
    for (int i = 0; i < 5; ++i)
        snow.Step(Yulemont3D::CSnowfallParticleSystem::kStep);
    if (snow.GetParticles().size() != Yulemont3D::CSnowfallParticleRenderer::kQuads)
    {
        state.SkipWithError("the snowfall did not fill up");
        return;
    }
    for (auto _ : state)
    {
        snow.Step(Yulemont3D::CSnowfallParticleSystem::kStep);
        snow.Render();
    }
}
BENCHMARK(BM_YulemontSnowfallStepAndFillAt30000Flakes)->Unit(benchmark::kMicrosecond);
}
