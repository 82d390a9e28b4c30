#include <CUnitSurface.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

namespace
{
constexpr int kNavigationSide = 256;
constexpr int kHeightQueries = 100000;

float RollingHeight(int row, int column)
{
    return 3.0f * std::sin(0.05f * static_cast<float>(column)) + 2.0f * std::cos(0.07f * static_cast<float>(row));
}

// Rows with a hole in every 32nd row except for a gap, so routes must wind.
bool IsWall(int row, int column, bool walls)
{
    return walls && row % 32 == 16 && column != (row % 64 == 16 ? kNavigationSide - 2 : 1);
}

// A loaded-and-finished surface of kNavigationSide x kNavigationSide nodes on 1 x 1 cells.
void FillSurface(CUnitSurface& surface, bool walls)
{
    surface.InitGrid(0.0f, 0.0f, kNavigationSide - 1.0f, kNavigationSide - 1.0f, kNavigationSide, kNavigationSide);
    for (int row = 0; row < kNavigationSide; ++row)
        for (int column = 0; column < kNavigationSide; ++column)
            if (!IsWall(row, column, walls))
                surface.AddNode(row, column, RollingHeight(row, column));
    surface.LinkNodes();
    surface.GetRandomNodePosition();
    surface.SetValid(true);
}

std::vector<Ogre::Vector2> QueryPoints()
{
    std::mt19937 random(7u);
    std::uniform_real_distribution<float> coordinate(0.0f, kNavigationSide - 1.001f);
    std::vector<Ogre::Vector2> points(kHeightQueries);
    for (Ogre::Vector2& point : points)
        point = Ogre::Vector2(coordinate(random), coordinate(random));
    return points;
}
}

// A route from corner to corner of a 256 x 256 surface: open (range 0) or
// crossed by walls with one gap each, alternating sides (range 1).
static void BM_SurfaceSearchPath(benchmark::State& state)
{
    CUnitSurface surface;
    FillSurface(surface, state.range(0) != 0);
    NetNode* start = surface.GetGrid().GetNode(0, 0);
    NetNode* target = surface.GetGrid().GetNode(kNavigationSide - 1, kNavigationSide - 1);
    std::vector<NetNode*> route;
    route.reserve(4096);
    for (auto _ : state)
    {
        route.clear();
        if (!surface.SearchPath(start, target, route, true))
            state.SkipWithError("no route");
        benchmark::DoNotOptimize(route.data());
    }
    state.counters["route nodes"] = static_cast<double>(route.size());
}
BENCHMARK(BM_SurfaceSearchPath)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The bare breadth-first search the route is measured against: levels in a
// flat array, eight neighbours, no route walked back.
static void BM_BareGridBreadthFirst(benchmark::State& state)
{
    const bool walls = state.range(0) != 0;
    std::vector<int> levels(kNavigationSide * kNavigationSide);
    std::vector<int> queue;
    queue.reserve(kNavigationSide * kNavigationSide);
    for (auto _ : state)
    {
        for (int i = 0; i < kNavigationSide * kNavigationSide; ++i)
            levels[i] = IsWall(i / kNavigationSide, i % kNavigationSide, walls) ? -2 : -1;
        queue.clear();
        queue.push_back(0);
        levels[0] = 0;
        const int target = kNavigationSide * kNavigationSide - 1;
        for (size_t head = 0; head < queue.size() && levels[target] < 0; ++head)
        {
            const int row = queue[head] / kNavigationSide, column = queue[head] % kNavigationSide;
            for (int dr = -1; dr <= 1; ++dr)
                for (int dc = -1; dc <= 1; ++dc)
                {
                    const int r = row + dr, c = column + dc;
                    if (r < 0 || r >= kNavigationSide || c < 0 || c >= kNavigationSide || levels[r * kNavigationSide + c] != -1)
                        continue;
                    levels[r * kNavigationSide + c] = levels[queue[head]] + 1;
                    queue.push_back(r * kNavigationSide + c);
                }
        }
        benchmark::DoNotOptimize(levels[target]);
    }
}
BENCHMARK(BM_BareGridBreadthFirst)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// 100,000 height queries at random points of a 256 x 256 surface.
static void BM_SurfaceHeightQueries(benchmark::State& state)
{
    CUnitSurface surface;
    FillSurface(surface, false);
    const std::vector<Ogre::Vector2> points = QueryPoints();
    for (auto _ : state)
    {
        float sum = 0.0f;
        Ogre::Vector3 out;
        for (const Ogre::Vector2& point : points)
        {
            surface.GetSurfacePosition(out, point.x, point.y);
            sum += out.z;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kHeightQueries);
}
BENCHMARK(BM_SurfaceHeightQueries)->Unit(benchmark::kMicrosecond);

// The bare baseline: the same triangle heights from a flat array of floats.
static void BM_BareHeightQueries(benchmark::State& state)
{
    std::vector<float> heights(kNavigationSide * kNavigationSide);
    for (int i = 0; i < kNavigationSide * kNavigationSide; ++i)
        heights[i] = RollingHeight(i / kNavigationSide, i % kNavigationSide);
    const std::vector<Ogre::Vector2> points = QueryPoints();
    for (auto _ : state)
    {
        float sum = 0.0f;
        for (const Ogre::Vector2& point : points)
        {
            const int column = static_cast<int>(point.x), row = static_cast<int>(point.y);
            const float u = point.x - column, v = point.y - row;
            const float* a = &heights[row * kNavigationSide + column];
            // Split along the diagonal from (row, column) to (row + 1, column + 1).
            sum += u >= v ? a[0] + u * (a[1] - a[0]) + v * (a[kNavigationSide + 1] - a[1])
                          : a[0] + v * (a[kNavigationSide] - a[0]) + u * (a[kNavigationSide + 1] - a[kNavigationSide]);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kHeightQueries);
}
BENCHMARK(BM_BareHeightQueries)->Unit(benchmark::kMicrosecond);
