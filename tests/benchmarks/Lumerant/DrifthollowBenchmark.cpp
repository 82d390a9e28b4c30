// The snowy village on its kit: a frame against a bare OGRE loop drawing the
// same content, the same on the firework camera while the show runs, one garland step of 20 garlands of 50 lamps, the firework's
// bursts with every slot at 10,000 sparks, a frame of the firework's own
// update during the show and the snow's fill at 10,000 flakes.
#include "SceneFrameRatio.h"

#include "Lumerant/TestSupport/SceneKits.h"
#include "Drifthollow/Drifthollow/Drifthollow.h"

#include "Drifthollow/Fireworks/CFireWorkExplosion.h"

#include <CGlobalTimer.h>
#include <HostTestTools.h>
#include <TuningControl.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreSceneManager.h>

#include <memory>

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

// The village held on its firework camera, the show on: rockets, trails,
// bursts and the snow drawn with the rest.
class FireworkNight : public Drifthollow
{
public:
    void beginFrame() override
    {
        Drifthollow::beginFrame();
        SetCurrentCamera(sceneManager->getCamera("Camera1_20"));
        GetFireWork().SetEnabled(true);
    }
};

// The scene loaded without reading pixels back, for timing its pieces; null
// (the benchmark skipped) when it did not load.
std::unique_ptr<SceneHarness> LoadWithoutPixels(benchmark::State& state, Drifthollow* scene)
{
    SceneHarnessOptions options = DrifthollowOptions();
    options.readPixels = false;
    auto harness = std::make_unique<SceneHarness>(scene, options);
    if (harness->Load())
        return harness;
    state.SkipWithError("the scene did not load");
    return nullptr;
}

void BM_DrifthollowFrameOnTheFireworkCamera(benchmark::State& state)
{
    RunSceneFrameRatio(state, new FireworkNight(), DrifthollowOptions());
}
BENCHMARK(BM_DrifthollowFrameOnTheFireworkCamera)->Unit(benchmark::kMicrosecond);

void BM_DrifthollowGarlandStepOf20GarlandsOf50Lamps(benchmark::State& state)
{
    auto* scene = new Drifthollow();
    const std::unique_ptr<SceneHarness> harness = LoadWithoutPixels(state, scene);
    if (!harness)
        return;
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

// Sparks that outlive the run, 10,000 in every explosion slot; each
// iteration is the slots' frame as the firework's update runs it.
void BM_DrifthollowFireworkSlotsAt10000Sparks(benchmark::State& state)
{
    auto* scene = new Drifthollow();
    const std::unique_ptr<SceneHarness> harness = LoadWithoutPixels(state, scene);
    if (!harness)
        return;
    CGlobalTimer::getSingleton().delta = 1.0f / 60.0f;
    for (const auto& slot : scene->GetFireWork().GetExplosions())
    {
        slot->options.ParticleLifeTimeFrom = slot->options.ParticleLifeTimeTo = 1.0e6f;
        slot->emitter.fragments = 100;
        slot->emitter.particlesPerFragment = 6000;
        slot->emitter.timeLength = 1.0f / 60.0f;
        slot->emitter.InitFragments();
        slot->Update();
    }
    for (auto _ : state)
        for (const auto& slot : scene->GetFireWork().GetExplosions())
            slot->Update();
    state.counters["sparks"] = static_cast<double>(scene->GetFireWork().GetExplosions().front()->particles.size());
}
BENCHMARK(BM_DrifthollowFireworkSlotsAt10000Sparks)->Unit(benchmark::kMicrosecond);

// One frame of the firework as the scene runs it while the show is on: the
// rockets, their trails and the bursts of the quality the kit gives, the
// engine clock a sixtieth of a second on each time.
void BM_DrifthollowFireWorkUpdate(benchmark::State& state)
{
    auto* scene = new Drifthollow();
    const std::unique_ptr<SceneHarness> harness = LoadWithoutPixels(state, scene);
    if (!harness)
        return;
    CFireWork& firework = scene->GetFireWork();
    firework.SetEnabled(true);
    CGlobalTimer& timer = CGlobalTimer::getSingleton();
    timer.delta = 1.0f / 60.0f;
    // Into the show: the first rockets have burst.
    for (int frame = 0; frame < 60 * 30 && firework.GetActiveExplosionCount() == 0; ++frame)
    {
        timer.total += 1.0 / 60.0;
        firework.Update(false);
    }
    for (auto _ : state)
    {
        timer.total += 1.0 / 60.0;
        firework.Update(false);
    }
    state.counters["bursts"] = static_cast<double>(firework.GetActiveExplosionCount());
}
BENCHMARK(BM_DrifthollowFireWorkUpdate)->Unit(benchmark::kMicrosecond);

// The snow's vertex fill with the mesh full.
void BM_DrifthollowSnowFillAt10000Flakes(benchmark::State& state)
{
    auto* scene = new Drifthollow();
    const std::unique_ptr<SceneHarness> harness = LoadWithoutPixels(state, scene);
    if (!harness)
        return;
    harness->Frame();
    Drifthollow3D::SnowParticleSystem& snow = scene->GetSnow();
    snow.options.lifeTimeFrom = snow.options.lifeTimeTo = 1.0e6f;
    while (snow.particles.size() < 10000)
        snow.Update(0.5f);
    for (auto _ : state)
        snow.renderer.FillVertexBuffer();
    state.counters["flakes"] = static_cast<double>(snow.renderer.GetRenderList().size());
}
BENCHMARK(BM_DrifthollowSnowFillAt10000Flakes)->Unit(benchmark::kMicrosecond);
}
