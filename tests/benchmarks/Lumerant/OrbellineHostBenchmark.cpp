// How long each of the globe host's appliers holds the frame mutex: a
// change of each setting of the Ondrelle edition, applied to the running
// globe on its kit as the settings store hands it to the host, against one
// frame of the same globe ("frames": the time of a change in frames). The
// map change is the render thread's task, run at the next timer pass.
#include "Lumerant/TestSupport/LumerantTestApp.h"
#include "Lumerant/TestSupport/OpenSceneHost.h"

#include "Orbelline/App/Orbelline.h"
#include "Orbelline/Host/OrbellineWallpaper.h"

#include <HostTestTools.h>
#include <ResourceLocation.h>
#include <SceneHarness.h>
#include <Settings.h>
#include <TestPaths.h>

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <chrono>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
class OrbellineBenchmarkHost : public OpenSceneHost<OrbellineWallpaper>
{
public:
    OrbellineBenchmarkHost()
        : OpenSceneHost({}, {{"type", "1"}})
    {
    }
    // The test's thread holds the engine, as the host's load thread does.
    // The resource folders the host gives its own scene (made and gone
    // again: the engine keeps one scene at a time).
    std::vector<ResourceLocation> Folders()
    {
        CreateApplication();
        const std::vector<ResourceLocation> folders = m_App->resourceLocations;
        DeleteApplication();
        return folders;
    }
    void Adopt(Orbelline3D::COrbelline* scene)
    {
        m_App = scene;
        m_ContextGate.Enter();
    }
    void RunTimers() { m_Timers.Process(TimerQueue::Now() + 10'000'000); }
    std::map<std::string, std::string> Options()
    {
        std::map<std::string, std::string> options;
        FillRenderWindowParams(options);
        return options;
    }
};

// One Ondrelle globe for the whole run, never taken down: the process ends with it.
struct RunningGlobe
{
    RunningGlobe()
        : app("orbelline-host-benchmark")
    {
        EnterTestWorkingFolder();
        host = new OrbellineBenchmarkHost();
        const std::vector<ResourceLocation> folders = host->Folders();
        auto* scene = new Orbelline3D::COrbelline();
        scene->resourceLocations = folders;
        SceneHarnessOptions options;
        options.width = 1280;
        options.height = 720;
        const std::string resources = TestPaths::BinDir() + "/Resources/";
        // The host gives the rest of the kit's folders.
        options.folders = {resources + "OrbellineLite/Fonts"};
        options.options = host->Options();
        harness = new SceneHarness(scene, options);
        loaded = harness->Load();
        if (!loaded)
            return;
        host->Adopt(scene);
        host->InitSoundVolumeController();
        host->ObserveSettings();
        harness->Frame(10);
        const auto start = std::chrono::steady_clock::now();
        harness->Frame(20);
        frameSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / 20.0;
    }

    LumerantTestApp app;
    OrbellineBenchmarkHost* host = nullptr;
    SceneHarness* harness = nullptr;
    bool loaded = false;
    double frameSeconds = 0.0;
};

RunningGlobe& Globe()
{
    static RunningGlobe* globe = new RunningGlobe();
    return *globe;
}

// A setting changed back and forth between two values.
struct Change
{
    const char* option;
    enum Type
    {
        kBool,
        kFloat,
        kInt,
    } type;
    float first;
    float second;
};

const Change kChanges[] = {
    {"HighTexturesQuality", Change::kBool, 0, 1}, {"ShowClouds", Change::kBool, 0, 1},
    {"RotationSpeed", Change::kFloat, 0.5f, 0.7f}, {"HighQualityGraphics", Change::kBool, 0, 1},
    {"Lighting", Change::kBool, 0, 1},           {"Zoom", Change::kFloat, 40, 60},
    {"DynamicZoom", Change::kBool, 0, 1},         {"FontScale", Change::kFloat, 40, 60},
    {"MapSymbols", Change::kBool, 0, 1},          {"GeoNames", Change::kBool, 0, 1},
    {"OrbellineGrid", Change::kBool, 0, 1},       {"ShowCurrents", Change::kBool, 0, 1},
    {"LensFlaresBrightness", Change::kFloat, 40, 60}, {"CameraMode", Change::kInt, 0, 2},
    {"WeatherEnabled", Change::kBool, 0, 1},      {"Map", Change::kInt, 0, 1},
};

void Store(const std::string& key, const Change& change, float value)
{
    Settings* settings = Settings::Instance();
    if (change.type == Change::kBool)
        settings->SetBool(key, value != 0.0f);
    else if (change.type == Change::kFloat)
        settings->SetFloat(key, value);
    else
        settings->SetInt(key, static_cast<int>(value));
}

void BM_OrbellineApplierHoldsTheFrame(benchmark::State& state)
{
    RunningGlobe& globe = Globe();
    if (!globe.loaded)
    {
        state.SkipWithError("the globe did not load");
        return;
    }
    const Change& change = kChanges[state.range(0)];
    state.SetLabel(change.option);
    const std::string key = globe.host->MakeKey(change.option);
    // The same write to a key nobody follows: what the store itself costs.
    const std::string unfollowed = key + "Unfollowed";
    bool second = false;
    double seconds = 0.0;
    for (auto _ : state)
    {
        second = !second;
        const float value = second ? change.second : change.first;
        const auto start = std::chrono::steady_clock::now();
        Store(key, change, value);
        if (std::string(change.option) == "Map")
            globe.host->RunTimers();
        const auto applied = std::chrono::steady_clock::now();
        Store(unfollowed, change, value);
        const auto stored = std::chrono::steady_clock::now();
        seconds += std::chrono::duration<double>((applied - start) - (stored - applied)).count();
        // The frames between two changes, outside the measure.
        state.PauseTiming();
        globe.harness->Frame(1);
        state.ResumeTiming();
    }
    // The applier's time (the change less the store's own write) in frames.
    state.counters["frames"] = seconds / static_cast<double>(state.iterations()) / globe.frameSeconds;
    state.counters["applier_ms"] = seconds * 1000.0 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OrbellineApplierHoldsTheFrame)->DenseRange(0, std::size(kChanges) - 1)->Unit(benchmark::kMillisecond);
}
