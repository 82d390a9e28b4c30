#include <UnionArea.h>

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

// The covered area of the displays with many overlapping windows, as the
// host's occlusion check computes it every second on the render thread.
static void BM_UnionAreaOfWindows(benchmark::State& state)
{
    std::mt19937 random(11);
    std::uniform_int_distribution<int> position(0, 3000);
    std::uniform_int_distribution<int> size(50, 1200);
    std::vector<DesktopRect> rects;
    for (int i = 0; i < state.range(0); ++i)
        rects.push_back(DesktopRect{position(random), position(random) / 2, size(random), size(random)});
    for (auto _ : state)
        benchmark::DoNotOptimize(UnionArea(rects));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_UnionAreaOfWindows)->RangeMultiplier(4)->Range(4, 1024)->Complexity();
