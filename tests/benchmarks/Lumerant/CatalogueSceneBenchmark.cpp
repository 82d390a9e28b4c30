// Every scene of the built catalogue ("Wallpapers.plist" in the program
// folder), made as the program makes it (CatalogueScene: the factory's host
// on its kit with the entry's options), at the family benchmarks' harness size:
// - BM_CatalogueSceneFrame/<code>: a frame against the bare OGRE loop drawing
//   the same content (SceneFrameRatio.h);
// - BM_CatalogueSceneLongRun/<code>: the frame time after ten minutes of
//   scene time against the first frames' ("first_ms", "last_ms" and
//   "growth" = last / first; the aim: about 1).
// Both are registered from the catalogue when the program starts, so a new
// entry has its benchmarks with no code; the label is the scene's name.
#include "SceneFrameRatio.h"

#include "Lumerant/TestSupport/CatalogueEntry.h"
#include "Lumerant/TestSupport/CatalogueScene.h"
#include "Lumerant/TestSupport/LumerantTestApp.h"

#include <HostTestTools.h>
#include <TestPaths.h>

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <iostream>
#include <string>
#include <vector>

namespace
{
// The frames timed at the start and at the end of the long run: blocks of
// frames, of which the fastest counts (the machine's other work slows some
// blocks; a cost of the scene's own shows in every block).
constexpr int kTimedBlocks = 5;
constexpr int kFramesPerBlock = 30;
constexpr double kLongRunSeconds = 10.0 * 60.0;
// The long run's step in between: a quarter of a second, as a heavily loaded
// machine paces the render thread. The engine passes every step up to a
// second on to the scene as it is (a longer one it takes for a clock jump),
// so the scene meets such steps in the program too; it keeps the ten minutes
// to 2,400 frames.
constexpr float kLongRunStep = 0.25f;

// The hosts read and follow the user's settings: one Qt application with
// fresh settings for the whole run, unless the process has one already.
void EnsureApplication()
{
    static const LumerantTestApp* application =
        QCoreApplication::instance() ? nullptr : new LumerantTestApp("catalogue-benchmark");
    static_cast<void>(application);
}

// Loads the entry's scene under the family benchmarks' harness (no pixels
// read back); false, the benchmark skipped with the reason, when it cannot.
bool LoadScene(benchmark::State& state, const CatalogueEntry& entry, CatalogueScene& scene, bool advanceDate)
{
    state.SetLabel(entry.name);
    EnsureApplication();
    EnterTestWorkingFolder();
    SceneHarnessOptions options;
    options.readPixels = false;
    options.advanceDate = advanceDate;
    if (scene.Load(entry, options))
        return true;
    state.SkipWithError(scene.Error().c_str());
    return false;
}

void RunCatalogueSceneFrame(benchmark::State& state, const CatalogueEntry& entry)
{
    CatalogueScene scene;
    if (LoadScene(state, entry, scene, false))
        RunSceneFrameRatio(state, scene.Harness());
}

// Milliseconds per frame in the fastest block of the timed frames.
double FrameMilliseconds(SceneHarness& harness)
{
    double fastest = std::numeric_limits<double>::max();
    for (int block = 0; block < kTimedBlocks; ++block)
    {
        const auto start = std::chrono::steady_clock::now();
        harness.Frame(kFramesPerBlock);
        const std::chrono::duration<double, std::milli> time = std::chrono::steady_clock::now() - start;
        fastest = std::min(fastest, time.count() / kFramesPerBlock);
    }
    return fastest;
}

// One iteration: the whole run. The wall clock moves on with the scene's
// time, so that clocks, skies and timetables see the ten minutes too.
void RunCatalogueSceneLongRun(benchmark::State& state, const CatalogueEntry& entry)
{
    CatalogueScene scene;
    if (!LoadScene(state, entry, scene, true))
        return;
    SceneHarness& harness = scene.Harness();
    const float step = SceneHarnessOptions().step;
    double first = 0.0;
    double last = 0.0;
    for (auto _ : state)
    {
        harness.Frame(3);
        first = FrameMilliseconds(harness);
        harness.SetStep(kLongRunStep);
        const double between = kLongRunSeconds - (3.0 + 2.0 * kTimedBlocks * kFramesPerBlock) * step;
        harness.Frame(static_cast<int>(std::lround(between / kLongRunStep)));
        harness.SetStep(step);
        last = FrameMilliseconds(harness);
    }
    state.counters["first_ms"] = first;
    state.counters["last_ms"] = last;
    state.counters["growth"] = last / std::max(1e-9, first);
}

// A benchmark of each kind for each scene of the catalogue, or one of each
// that says why there are none.
[[maybe_unused]] const bool kRegistered = [] {
    const std::string catalogue = TestPaths::BinDir() + "/Wallpapers.plist";
    try
    {
        const std::vector<CatalogueEntry> scenes = CatalogueEntry::Scenes(catalogue);
        for (const CatalogueEntry& entry : scenes)
            benchmark::RegisterBenchmark(("BM_CatalogueSceneFrame/" + std::to_string(entry.code)).c_str(),
                                         RunCatalogueSceneFrame, entry)
                ->Unit(benchmark::kMillisecond);
        for (const CatalogueEntry& entry : scenes)
            benchmark::RegisterBenchmark(("BM_CatalogueSceneLongRun/" + std::to_string(entry.code)).c_str(),
                                         RunCatalogueSceneLongRun, entry)
                ->Iterations(1)
                ->Unit(benchmark::kSecond);
    }
    catch (const std::exception& error)
    {
        const std::string reason = error.what();
        for (const char* name : {"BM_CatalogueSceneFrame", "BM_CatalogueSceneLongRun"})
            benchmark::RegisterBenchmark(name, [reason](benchmark::State& state) { state.SkipWithError(reason.c_str()); });
    }
    return true;
}();
}
