// The pond: one step of its water height field at the kit's grid and at
// 256 x 192 nodes, one frame of the kit's eight koi, one goal choice in an
// open aqua volume, one caustic render (also in and out of view), one shadow
// update (a redrawn one and a steady one; a redrawn one in and out of view),
// one frame of the waterfall's particles, and a frame of the scene on its kit
// (the first pond and the waterfall's) against a bare OGRE loop drawing the
// same content.
#include "SceneFrameRatio.h"
#include "benchmarks/PairedRuns.h"

#include "Lotavane/Fish/CAquaVolume.h"
#include "Lotavane/Lotavane/Lotavane.h"
#include "Lotavane/Water/CWaterHeightField.h"
#include "Lumerant/TestSupport/SceneKits.h"

#include <CGlobalTimer.h>
#include <HeadlessSceneRoot.h>
#include <HostTestTools.h>

#include <OgreCamera.h>
#include <OgreRenderWindow.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreTimer.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace
{
// Arguments: visible rows and the margin on every side.
void BM_LotavaneWaterStep(benchmark::State& state)
{
    HeadlessSceneRoot root;
    Ogre::Timer timer;
    CGlobalTimer clock(&timer);
    Ogre::SceneManager* scene = root.GetSceneManager();
    Ogre::Camera* camera = scene->createCamera("Camera01");
    Ogre::SceneNode* node = scene->getRootSceneNode()->createChildSceneNode(Ogre::Vector3(0, 0, 700));
    node->setOrientation(Ogre::Quaternion(Ogre::Vector3::UNIT_Y, Ogre::Vector3::NEGATIVE_UNIT_X, Ogre::Vector3::UNIT_Z));
    node->attachObject(camera);

    Lotavane3D::CWaterHeightField water;
    const auto rows = static_cast<uint16_t>(state.range(0));
    const auto margin = static_cast<uint16_t>(state.range(1));
    water.SetGridSize(rows, margin, margin, margin, margin);
    water.waterPlane = Ogre::Plane(Ogre::Vector3::UNIT_Z, 0.0f);
    water.viscosity = 0.04f;
    water.updatesPerSecond = 20.0f;
    water.AddCamera(camera);
    water.SelectCamera(camera);
    water.AddWaveGenerator(3.0f, 6.0f, 0.05f, 0.2f, {});
    double now = 0.0;
    for (auto _ : state)
    {
        clock.SetTime(now += 0.051);
        benchmark::DoNotOptimize(water.Step());
        water.UploadVertices();
    }
    state.counters["nodes"] = water.Width() * water.Height();
}
BENCHMARK(BM_LotavaneWaterStep)->Args({30, 2})->Args({192, 0})->Unit(benchmark::kMicrosecond);

// The kit's eight koi after their warm-up, swimming, planning and marking, one frame a step.
void BM_LotavaneKoiUpdate(benchmark::State& state)
{
    EnterTestWorkingFolder();
    SceneHarnessOptions options;
    options.AddContentFolder(SceneKits::FolderOf("LotavaneWallpaper"));
    options.options["FishCount"] = "8";
    auto* pond = new Lotavane3D::CLotavane();
    pond->underwaterTextureWidth = 256;
    SceneHarness harness(pond, options);
    if (!harness.Load())
    {
        state.SkipWithError("the pond did not load");
        return;
    }
    for (int skin = 0; skin < 10; ++skin)
        pond->AquaSystem()->RegisterFishSkin(skin);
    harness.Frame(2);
    CGlobalTimer& clock = CGlobalTimer::getSingleton();
    for (auto _ : state)
    {
        clock.total += 1.0 / 30.0;
        clock.delta = 1.0f / 30.0f;
        pond->AquaSystem()->Update(0);
    }
}
BENCHMARK(BM_LotavaneKoiUpdate)->Unit(benchmark::kMicrosecond);

void BM_LotavaneChooseGoal(benchmark::State& state)
{
    Lotavane3D::CAquaVolume volume;
    volume.Init(Ogre::AxisAlignedBox(Ogre::Vector3(-977, -550, -500), Ogre::Vector3(977, 550, 15)),
                Ogre::Vector3(50, 50, 50));
    volume.MarkBox(Ogre::AxisAlignedBox(Ogre::Vector3(-280, 70, -360), Ogre::Vector3(-120, 230, -40)), true, true, 0);
    const Lotavane3D::TFishPose pose{Ogre::Vector3(-400, 100, -200), Ogre::Vector3::UNIT_X};
    Lotavane3D::TFishPose goal;
    for (auto _ : state)
        benchmark::DoNotOptimize(volume.ChooseGoal(goal, pose, Ogre::Vector3(60, 20.4f, 40.4f), 0.2f,
                                                   Ogre::Vector2(25, 15), Ogre::Vector2(5, 0), 1e9f, false));
}
BENCHMARK(BM_LotavaneChooseGoal)->Unit(benchmark::kMicrosecond);

// The kit's pond of the row given, loaded and past its first frames; null
// (the state told) when it did not load.
std::unique_ptr<SceneHarness> LoadPond(benchmark::State& state, Lotavane3D::CLotavane* pond, const char* row)
{
    EnterTestWorkingFolder();
    SceneHarnessOptions options;
    options.AddContentFolder(SceneKits::FolderOf("LotavaneWallpaper"));
    options.options["FishCount"] = "8";
    options.options["PondNumber"] = row;
    pond->underwaterTextureWidth = 256;
    auto harness = std::make_unique<SceneHarness>(pond, options);
    if (!harness->Load())
    {
        state.SkipWithError("the pond did not load");
        return nullptr;
    }
    harness->Frame(3);
    return harness;
}

void BM_LotavaneCausticRender(benchmark::State& state)
{
    auto* pond = new Lotavane3D::CLotavane();
    auto harness = LoadPond(state, pond, "0");
    if (!harness)
        return;
    Lotavane3D::CCausticProjector& caustic = pond->Caustic();
    const Ogre::Vector3 target(0.0f, 0.0f, -505.0f);
    // A new surface at every drawing.
    uint64_t surface = 0;
    for (auto _ : state)
        caustic.Render(target, pond->Water().WaterEntity(), ++surface, &pond->Water());
}
BENCHMARK(BM_LotavaneCausticRender)->Unit(benchmark::kMicrosecond);

// The shadow projector of the loaded pond; null (the state told) without one.
Lotavane3D::CShadowProjector* ShadowsOf(benchmark::State& state, const Lotavane3D::CLotavane* pond)
{
    Lotavane3D::CShadowProjector* shadows = pond ? pond->ShadowProjector() : nullptr;
    if (pond && !shadows)
        state.SkipWithError("the pond has no shadows");
    return shadows;
}

// Argument 1: the silhouettes and the blur drawn again (a colour change); 0: a steady frame.
void BM_LotavaneShadowUpdate(benchmark::State& state)
{
    auto* pond = new Lotavane3D::CLotavane();
    auto harness = LoadPond(state, pond, "0");
    Lotavane3D::CShadowProjector* shadows = ShadowsOf(state, harness ? pond : nullptr);
    if (!shadows)
        return;
    for (auto _ : state)
    {
        if (state.range(0))
            shadows->Invalidate();
        shadows->Update();
    }
}
BENCHMARK(BM_LotavaneShadowUpdate)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The drawing timed with the pond in view and with the camera raised above
// the pond and turned to the sky, each followed by a one-pixel read of the
// window so that the drawing is done, paired drawing by drawing.
// "out_of_view_ratio": out of view over in view (the aim: below 0.05).
void TimeInAndOutOfView(benchmark::State& state, Lotavane3D::CLotavane* pond, const std::function<void()>& drawing)
{
    Ogre::SceneNode* node = pond->camera->getParentSceneNode();
    const Ogre::Vector3 standing = node->getPosition();
    const Ogre::Quaternion facing = node->getOrientation();
    const Ogre::Quaternion sky = facing * Ogre::Quaternion(Ogre::Degree(180.0f), Ogre::Vector3::UNIT_X);
    Ogre::RenderWindow* window = pond->windows.front()->renderWindow;
    uint8_t pixel[4];
    const Ogre::PixelBox one(1, 1, 1, Ogre::PF_BYTE_RGBA, pixel);
    const auto timed = [&](const Ogre::Vector3& position, const Ogre::Quaternion& orientation) {
        node->setPosition(position);
        node->setOrientation(orientation);
        const auto start = std::chrono::steady_clock::now();
        drawing();
        window->copyContentsToMemory(Ogre::Box(0, 0, 1, 1), one, Ogre::RenderTarget::FB_BACK);
        return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    };
    const Ogre::Vector3 above = standing + Ogre::Vector3(0.0f, 0.0f, 5000.0f);
    PairedRuns runs;
    for (auto _ : state)
    {
        const double inView = timed(standing, facing);
        runs.Add(inView, timed(above, sky));
    }
    node->setPosition(standing);
    node->setOrientation(facing);
    runs.Report(state, "out_of_view");
}

// A redrawn shadow update (a colour change), in and out of view.
void BM_LotavaneShadowsInAndOutOfView(benchmark::State& state)
{
    auto* pond = new Lotavane3D::CLotavane();
    auto harness = LoadPond(state, pond, "0");
    Lotavane3D::CShadowProjector* shadows = ShadowsOf(state, harness ? pond : nullptr);
    if (!shadows)
        return;
    TimeInAndOutOfView(state, pond, [shadows] {
        shadows->Invalidate();
        shadows->Update();
    });
}
BENCHMARK(BM_LotavaneShadowsInAndOutOfView)->Unit(benchmark::kMicrosecond);

// The caustic light drawn, in and out of view.
void BM_LotavaneCausticInAndOutOfView(benchmark::State& state)
{
    auto* pond = new Lotavane3D::CLotavane();
    auto harness = LoadPond(state, pond, "0");
    if (!harness)
        return;
    Lotavane3D::CCausticProjector& caustic = pond->Caustic();
    Lotavane3D::CWaterHeightField& field = pond->Water();
    uint64_t surface = 0;
    TimeInAndOutOfView(state, pond, [&caustic, &field, &surface] {
        caustic.Render(Ogre::Vector3(0.0f, 0.0f, -505.0f), field.WaterEntity(), ++surface, &field);
    });
}
BENCHMARK(BM_LotavaneCausticInAndOutOfView)->Unit(benchmark::kMicrosecond);

// The four systems of the waterfall's pond: a thirtieth of a second each and their quads.
void BM_LotavaneWaterfallParticles(benchmark::State& state)
{
    auto* pond = new Lotavane3D::CLotavane();
    auto harness = LoadPond(state, pond, "4");
    if (!harness)
        return;
    for (auto _ : state)
        for (const auto& entry : pond->WaterfallSystems())
        {
            entry.system->Update(1.0f / 30.0f);
            entry.system->renderer.FillVertices();
            entry.system->RemoveDead();
        }
}
BENCHMARK(BM_LotavaneWaterfallParticles)->Unit(benchmark::kMicrosecond);

// Argument: the pond's row ("0": the first pond; "4": the waterfall's).
void BM_LotavaneFrame(benchmark::State& state)
{
    EnterTestWorkingFolder();
    SceneHarnessOptions options;
    options.AddContentFolder(SceneKits::FolderOf("LotavaneWallpaper"));
    options.options["PondNumber"] = std::to_string(state.range(0));
    RunSceneFrameRatio(state, new Lotavane3D::CLotavane(), options);
}
BENCHMARK(BM_LotavaneFrame)->Arg(0)->Arg(4)->Unit(benchmark::kMicrosecond);
}
