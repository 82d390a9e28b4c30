// The underwater scene on its kit: a frame against a bare OGRE loop drawing
// the same content, 100 steps of 30 sharks (ten on each of three levels),
// a frame's step of the herring and mackerel schools (45 + 30 fish), of
// the pilot fish and remoras of three sharks, a species exchange with its
// warm-up, and the push of the scene's colours and caustic values into every
// material of the full scene.
#include "SceneFrameRatio.h"

#include "Finnavar/Finnavar/Finnavar.h"

#include "Marivelle/Boids/BoidArea.h"
#include "Lumerant/TestSupport/SceneKits.h"

#include <HostTestTools.h>
#include <TestPaths.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

namespace
{
std::string KitFolder()
{
    return SceneKits::FolderOf("FinnavarWallpaper");
}

// The kit with the open sea's materials beside it and the scene's features on;
// the values are the kit's followed by extra lines, in the working folder.
SceneHarnessOptions FinnavarOptions(const std::string& extraValues)
{
    EnterTestWorkingFolder();
    std::ifstream kit(KitFolder() + "/values.txt");
    std::ofstream("bench_values.txt") << std::string(std::istreambuf_iterator<char>(kit), std::istreambuf_iterator<char>())
                                      << "\n" << extraValues << "\n";
    SceneHarnessOptions options;
    options.AddContentFolder(KitFolder());
    options.folders.push_back(TestPaths::BinDir() + "/Resources/Marivelle/Materials");
    options.folders.push_back(std::filesystem::current_path().string());
    options.options["values.txt"] = "bench_values.txt";
    return options;
}

void BM_FinnavarFrame(benchmark::State& state)
{
    RunSceneFrameRatio(state, new Finnavar3D::CFinnavar(), FinnavarOptions(""));
}
BENCHMARK(BM_FinnavarFrame)->Unit(benchmark::kMicrosecond);

void BM_Finnavar100StepsOf30Sharks(benchmark::State& state)
{
    SceneHarnessOptions options = FinnavarOptions("Marivelles.Parameters.CloneParameters.Level01.NumMarivelle 10\n"
                                                  "Marivelles.Parameters.CloneParameters.Level02.NumMarivelle 10\n"
                                                  "Marivelles.Parameters.CloneParameters.Level03.NumMarivelle 10\n");
    options.readPixels = false;
    auto* scene = new Finnavar3D::CFinnavar();
    SceneHarness harness(scene, options);
    if (!harness.Load() || scene->GetUnits().GetUnits().size() != 30)
    {
        state.SkipWithError("the scene did not load its 30 sharks");
        return;
    }
    for (auto _ : state)
    {
        for (int step = 0; step < 99; ++step)
            scene->GetUnits().Update(0.01f, 0.0f, nullptr);
        scene->GetUnits().Update(0.01f, 0.03f, scene->camera);
    }
}
BENCHMARK(BM_Finnavar100StepsOf30Sharks)->Unit(benchmark::kMillisecond);

// The scene with its schools at the high quality and its companions.
Finnavar3D::CFinnavar* LoadWithFish(std::unique_ptr<SceneHarness>& harness, benchmark::State& state)
{
    SceneHarnessOptions options = FinnavarOptions("");
    options.readPixels = false;
    options.options["BoidQuality"] = "1";
    for (const char* feature : {"EnableBoids", "EnablePilotFish", "EnableRemore"})
        options.options[feature] = "True";
    auto* scene = new Finnavar3D::CFinnavar();
    harness = std::make_unique<SceneHarness>(scene, options);
    if (!harness->Load() || scene->GetUnits().GetUnits().size() != 3 || scene->GetSchools().size() < 2)
    {
        state.SkipWithError("the scene did not load its sharks and schools");
        return nullptr;
    }
    return scene;
}

void BM_FinnavarSchoolsFrameOf45And30Fish(benchmark::State& state)
{
    std::unique_ptr<SceneHarness> harness;
    Finnavar3D::CFinnavar* scene = LoadWithFish(harness, state);
    if (!scene)
        return;
    for (auto _ : state)
    {
        for (const auto& school : scene->GetSchools())
        {
            if (school.name == "Herring01" || school.name == "Scomber01")
                school.area->Update(1.0f / 30.0f);
        }
    }
}
BENCHMARK(BM_FinnavarSchoolsFrameOf45And30Fish)->Unit(benchmark::kMicrosecond);

void BM_FinnavarCompanionsFrameOf3Sharks(benchmark::State& state)
{
    std::unique_ptr<SceneHarness> harness;
    Finnavar3D::CFinnavar* scene = LoadWithFish(harness, state);
    if (!scene)
        return;
    for (auto _ : state)
    {
        scene->GetPilotFish().Update(1.0f / 30.0f);
        scene->GetRemoras().Update(1.0f / 30.0f);
    }
}
BENCHMARK(BM_FinnavarCompanionsFrameOf3Sharks)->Unit(benchmark::kMicrosecond);

// The frame of a species exchange at full cover: the old sharks out, the new
// ones loaded and set up, and the 200 warm-up steps of the sharks and their
// remoras and pilot fish.
void BM_FinnavarSpeciesExchangeWithItsWarmUp(benchmark::State& state)
{
    std::unique_ptr<SceneHarness> harness;
    Finnavar3D::CFinnavar* scene = LoadWithFish(harness, state);
    if (!scene)
        return;
    for (auto _ : state)
        scene->ReloadSceneSet("Finnavar");
}
BENCHMARK(BM_FinnavarSpeciesExchangeWithItsWarmUp)->Unit(benchmark::kMillisecond);

void BM_FinnavarApplySceneParametersOnTheFullScene(benchmark::State& state)
{
    std::unique_ptr<SceneHarness> harness;
    Finnavar3D::CFinnavar* scene = LoadWithFish(harness, state);
    if (!scene)
        return;
    for (auto _ : state)
        scene->ApplySceneParameters();
}
BENCHMARK(BM_FinnavarApplySceneParametersOnTheFullScene)->Unit(benchmark::kMicrosecond);
}
