// The open sea's building blocks on their kit: one step of a flock of
// eighteen units, one unit's body bending, and a frame of the flock seen by
// the dynamic fish camera against a bare OGRE loop drawing the same content.
#include "SceneFrameRatio.h"

#include "Lumerant/Products/Marivelle/UnitsScene.h"

namespace
{
using namespace Marivelle3D;

// The flock in its area, a few seconds into its swim.
struct Sea
{
    Sea()
        : scene(new UnitsScene())
        , harness(LoadUnitsScene(scene))
    {
        if (!harness)
            return;
        SetFlockValues(scene->tuning);
        manager = MakeFlock(*scene, 17);
        for (int step = 0; step < 300; ++step)
            manager->Update(0.01f, 0.0f, nullptr);
        // The bodies' marker nodes where the units were last drawn.
        DrawnFrame(scene->sceneManager);
    }

    UnitsScene* scene;
    std::unique_ptr<SceneHarness> harness;
    std::unique_ptr<DolphinManager> manager;
};

void BM_MarivelleUnitStep(benchmark::State& state)
{
    Sea sea;
    if (!sea.manager)
        return state.SkipWithError("the units scene did not load");
    for (auto _ : state)
        sea.manager->Update(0.01f, 0.0f, nullptr);
}
BENCHMARK(BM_MarivelleUnitStep)->Unit(benchmark::kMicrosecond);

void BM_MarivelleBending(benchmark::State& state)
{
    Sea sea;
    if (!sea.manager)
        return state.SkipWithError("the units scene did not load");
    Unit& unit = *sea.manager->GetUnits().front();
    for (auto _ : state)
    {
        AdvanceEngineClock(0.01f);
        unit.Animate(0.01f);
    }
    if (sea.harness->Log().Contains("failed to get position"))
        state.SkipWithError("the body found no path to bend along");
}
BENCHMARK(BM_MarivelleBending)->Unit(benchmark::kMicrosecond);

void BM_MarivelleFrame(benchmark::State& state)
{
    auto* scene = new UnitsScene();
    std::unique_ptr<DolphinManager> manager;
    std::unique_ptr<ControlledCameraScope> cameraScope;
    std::unique_ptr<MechFishCameraControl> control;
    scene->onCreated = [&] {
        SetFlockValues(scene->tuning);
        SetFishCameraValues(scene->tuning);
        manager = MakeFlock(*scene, 17);
        cameraScope = std::make_unique<ControlledCameraScope>(scene->sceneManager);
        cameraScope->camera->AttachCamera(scene->camera);
        control = MakeFishCamera(*scene, manager.get());
    };
    scene->onDestroyed = [&] {
        control.reset();
        cameraScope.reset();
        manager.reset();
    };
    scene->everyFrame = [&](const Ogre::FrameEvent& event) {
        const float dt = event.timeSinceLastFrame;
        for (int step = 1; step <= 3; ++step)
            manager->Update(dt / 3.0f, step == 3 ? dt : 0.0f, scene->camera);
        control->Update(dt);
    };
    EnterTestWorkingFolder();
    SceneHarnessOptions options;
    options.AddContentFolder(MarivelleKitFolder());
    RunSceneFrameRatio(state, scene, options);
}
BENCHMARK(BM_MarivelleFrame)->Unit(benchmark::kMicrosecond);
}
