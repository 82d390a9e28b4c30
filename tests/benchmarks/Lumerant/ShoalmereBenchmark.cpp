// The Shoalmere scene on its kit: a frame against a bare OGRE loop drawing
// the same content, and one update of the wave's foam (the wave, its pieces
// and their shader constants) with 200 live pieces.
#include "SceneFrameRatio.h"

#include "Lumerant/TestSupport/SceneKits.h"
#include "Shoalmere/Shoalmere/CShoalmereApp.h"

#include <HostTestTools.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace
{
std::string ShoalmereKitFolder()
{
    return SceneKits::FolderOf("ShoalmereWallpaper");
}

void BM_ShoalmereFrame(benchmark::State& state)
{
    EnterTestWorkingFolder();
    SceneHarnessOptions options;
    options.AddContentFolder(ShoalmereKitFolder());
    RunSceneFrameRatio(state, new CShoalmereApp(), options);
}
BENCHMARK(BM_ShoalmereFrame)->Unit(benchmark::kMicrosecond);

void BM_ShoalmereWaveUpdateWith200Pieces(benchmark::State& state)
{
    constexpr size_t kPieces = 200;
    EnterTestWorkingFolder();
    // The kit's values, with pieces that outlive the run and a wave that spawns only when told, in the
    // working folder as a resource location (the scene reads files from those only).
    std::ifstream kit(ShoalmereKitFolder() + "/values.txt");
    std::ofstream("bench_values.txt") << std::string(std::istreambuf_iterator<char>(kit), std::istreambuf_iterator<char>())
                          << "\nWave.CoastMoveSpeed 1\nWave.NumPerSeconds 0.001\nWave.LifeTimeMin 100000\n"
                             "Wave.LifeTimeMax 100000\n";
    SceneHarnessOptions options;
    options.AddContentFolder(ShoalmereKitFolder());
    options.folders.push_back(std::filesystem::current_path().string());
    options.options["values.txt"] = "bench_values.txt";
    options.readPixels = false;
    auto* scene = new CShoalmereApp();
    SceneHarness harness(scene, options);
    if (!harness.Load())
    {
        state.SkipWithError("the scene did not load");
        return;
    }
    Shoalmere3D::OceanWave& wave = scene->GetWave();
    // At the start of a fall, one frame spawns the pieces still missing.
    for (int frame = 0; frame < 2000 && wave.ActiveSlots().size() < kPieces; ++frame)
    {
        harness.Frame();
        if (wave.FallStarted())
        {
            const float missing = static_cast<float>(kPieces - wave.ActiveSlots().size());
            scene->tuning.SetParameter("Wave.NumPerSeconds", (missing + 0.5f) * 30.0f);
            harness.Frame();
            scene->tuning.SetParameter("Wave.NumPerSeconds", 0.001f);
        }
    }
    if (wave.ActiveSlots().size() != kPieces)
    {
        state.SkipWithError("the wave did not reach 200 pieces");
        return;
    }
    for (auto _ : state)
    {
        wave.Update();
        wave.Foam().UpdateShaderParameters();
    }
    state.counters["pieces"] = static_cast<double>(wave.ActiveSlots().size());
}
BENCHMARK(BM_ShoalmereWaveUpdateWith200Pieces)->Unit(benchmark::kMicrosecond);
}
