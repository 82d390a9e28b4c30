// The snowy village on its kit: a frame against a bare OGRE loop drawing the
// same content, and one garland step of 20 garlands of 50 lamps.
#include "SceneFrameRatio.h"

#include "Lumerant/TestSupport/SceneKits.h"
#include "Drifthollow/Drifthollow/Drifthollow.h"

#include <HostTestTools.h>
#include <TuningControl.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreSceneManager.h>

namespace
{
SceneHarnessOptions DrifthollowOptions()
{
    EnterTestWorkingFolder();
    SceneHarnessOptions options;
    options.AddContentFolder(SceneKits::FolderOf("DrifthollowWallpaper"));
    return options;
}

void BM_DrifthollowFrame(benchmark::State& state)
{
    RunSceneFrameRatio(state, new Drifthollow(), DrifthollowOptions());
}
BENCHMARK(BM_DrifthollowFrame)->Unit(benchmark::kMicrosecond);

void BM_DrifthollowGarlandStepOf20GarlandsOf50Lamps(benchmark::State& state)
{
    SceneHarnessOptions options = DrifthollowOptions();
    options.readPixels = false;
    auto* scene = new Drifthollow();
    SceneHarness harness(scene, options);
    if (!harness.Load())
    {
        state.SkipWithError("the scene did not load");
        return;
    }
    // Running lights everywhere: every lamp changes every interval.
    TuningControl tuning;
    Ogre::Entity* lamp = scene->sceneManager->getEntity("Decoration02_01");
    Drifthollow3D::GarlandSystem garlands(&tuning);
    for (int g = 0; g < 20; ++g)
    {
        const std::string prefix = FormatString("Bench%02d_", g);
        for (int l = 1; l <= 50; ++l)
            scene->sceneManager->getRootSceneNode()->attachObject(lamp->clone(FormatString("%s%02d", prefix.c_str(), l)));
        const std::string stem = "Garlands." + prefix + ".Algorithms.RunningLights.";
        tuning.GetParameter(stem + "Enabled", 1.0f);
        tuning.GetParameter(stem + "BlinkInterval", 0.05f);
        tuning.GetParameter("Garlands." + prefix + ".AlgorithmLenth", 1000.0f);
        garlands.CreateGarland(scene->sceneManager, prefix)->AddToTuning("Garlands");
    }
    for (auto _ : state)
        garlands.Step(scene->GetGlowFlag());
}
BENCHMARK(BM_DrifthollowGarlandStepOf20GarlandsOf50Lamps)->Unit(benchmark::kMicrosecond);
}
