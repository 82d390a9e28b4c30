// The open sea's building blocks on their kit: one step of a flock of
// eighteen units, one unit's body bending, a frame of the flock seen by the
// dynamic fish camera against a bare OGRE loop drawing the same content, and
// the open water's parts: a school of 200 fish, 5000 specks of plankton and
// 20 shafts of light; and a frame of the whole scene at the finest floor
// and without a floor.
#include "SceneFrameRatio.h"

#include "Lumerant/Products/Marivelle/OceanScene.h"
#include "Lumerant/Products/Marivelle/UnitsScene.h"

#include "Marivelle/Marivelle/CMarivelle.h"
#include "Marivelle/Boids/Boid.h"
#include "Marivelle/Boids/BoidArea.h"
#include "Marivelle/Plankton/Plankton.h"
#include "Marivelle/SunRays/OceanSunRays.h"

// Inside the family's namespace rather than using it: the benchmarks compile in
// batches, where a using-directive would reach the next family's sources.
namespace Marivelle3D
{
namespace
{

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

// The kit's open water under the harness.
struct OpenWater
{
    OpenWater()
        : scene(new UnitsScene())
        , harness(LoadOceanScene(scene))
    {
    }

    UnitsScene* scene;
    std::unique_ptr<SceneHarness> harness;
};

void BM_MarivelleSchoolStep(benchmark::State& state)
{
    OpenWater water;
    if (!water.harness)
        return state.SkipWithError("the open water did not load");
    BoidArea school(water.scene->sceneManager);
    school.dimensions = Ogre::Vector3(600.0f, 600.0f, 300.0f);
    for (int i = 0; i < 200; ++i)
        school.AddBoid("Boid", "Fish01", "Fish01")->wobble = true;
    school.InitInstancing(water.scene->sceneManager->getEntity("Fish01"), "BoidInstance", 200);
    for (int step = 0; step < 60; ++step)
        school.Update(1.0f / 30.0f);
    for (auto _ : state)
        school.Update(1.0f / 30.0f);
}
BENCHMARK(BM_MarivelleSchoolStep)->Unit(benchmark::kMicrosecond);

void BM_MarivellePlankton(benchmark::State& state)
{
    OpenWater water;
    if (!water.harness)
        return state.SkipWithError("the open water did not load");
    // Five thousand specks at every frame: one born per frame as one dies.
    SetValues(water.scene->tuning, {{"Plankton.ParticleLifeTimeFrom", 1000.0f},
                                    {"Plankton.ParticleLifeTimeTo", 1000.0f},
                                    {"Plankton.ParticleAppearTimeFrom", 0.0f},
                                    {"Plankton.ParticleAppearTimeTo", 0.0f},
                                    {"Plankton.WindowWidth", 1000.0f},
                                    {"Plankton.EmitterAreaRadius", 300.0f},
                                    {"Plankton.ParticleNoiseMoveStrength_x", 2.0f},
                                    {"Plankton.ParticleNoiseMoveStrength_y", 2.0f},
                                    {"Plankton.ParticleNoiseMoveFrequency", 0.5f}});
    Plankton plankton;
    plankton.Init(water.scene->sceneManager, "Plankton01.tga",
                  water.scene->sceneManager->getSceneNode("bb_Ray01"), -1.0f);
    plankton.AddParametersToTuningControl("Plankton", &water.scene->tuning);
    plankton.Update(0.01f, water.scene->camera);
    plankton.system.emitter.stopped = true;
    for (auto _ : state)
        plankton.Update(1.0f / 30.0f, water.scene->camera);
    if (plankton.system.particles.size() != 5000)
        state.SkipWithError("not 5000 specks");
    plankton.system.renderer.DestroyGeometry();
}
BENCHMARK(BM_MarivellePlankton)->Unit(benchmark::kMicrosecond);

void BM_MarivelleSunRays(benchmark::State& state)
{
    OpenWater water;
    if (!water.harness)
        return state.SkipWithError("the open water did not load");
    SetValues(water.scene->tuning, {{"Caustic.SunRays.NumSunRays", 20.0f},
                                    {"Caustic.ProjectionWidth", 800.0f},
                                    {"Caustic.ProjectionHeight", 800.0f},
                                    {"Caustic.TexCoordMove.x", 0.03f}});
    OceanSunRays rays;
    rays.visibilityCamera = water.scene->camera;
    rays.Init(water.scene->sceneManager, &water.scene->tuning, "Caustic");
    for (auto _ : state)
    {
        rays.Update(water.scene->camera, 1.0f / 30.0f);
        rays.UpdateShaderParams();
    }
}
BENCHMARK(BM_MarivelleSunRays)->Unit(benchmark::kMicrosecond);

// The argument is the floor detail: 0 the full floor, 3 none.
void BM_MarivelleSceneFrame(benchmark::State& state)
{
    EnterTestWorkingFolder();
    SceneHarnessOptions options;
    options.AddContentFolder(MarivelleKitFolder());
    auto* scene = new CMarivelle();
    scene->m_floorDetail = static_cast<int>(state.range(0));
    RunSceneFrameRatio(state, scene, options);
}
BENCHMARK(BM_MarivelleSceneFrame)->Arg(0)->Arg(3)->Unit(benchmark::kMicrosecond);
}
}
