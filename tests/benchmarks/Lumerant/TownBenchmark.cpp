// The towns' traffic on its test kit: one frame of the car system (1/60 s)
// with a pool of 100 cars, most of them on the road.
#include "Town/Traffic/Car.h"
#include "Town/Traffic/CarSystem.h"

#include <CGlobalTimer.h>
#include <CSceneLoader.h>
#include <HeadlessSceneRoot.h>
#include <RandomGenerators.h>
#include <TestPaths.h>

#include <OgreRoot.h>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace
{
void BM_TownTrafficFrameWith100Cars(benchmark::State& state)
{
    HeadlessSceneRoot root;
    root.AddFolder(TestPaths::BinDir() + "/Resources/Town");
    CGlobalTimer clock(Ogre::Root::getSingleton().getTimer());
    CSceneLoader loader;
    loader.Load("TrafficTest.SSS", root.GetSceneManager());
    TownTrafficRandom().seed(3);
    SharedRandom().seed(3);
    Town3D::CarSystem traffic;
    Town3D::CarKind kind;
    kind.name = "Cars";
    kind.carCount = 100;
    for (const char* name : {"Sedan_01", "Pickup_01", "Pickup_03_02", "Bus_01", "Police_01"})
        kind.templates.Add(name);
    traffic.m_kinds.push_back(kind);
    traffic.Init(root.GetSceneManager());
    // Without a camera only the hidden entries fill: a spawn every frame.
    traffic.m_timeToSpawnMin = 0.0f;
    traffic.m_timeToSpawnMax = 0.0f;
    constexpr float kFrame = 1.0f / 60.0f;
    for (int frame = 0; frame < 600; ++frame)
    {
        clock.total += kFrame;
        traffic.Update(kFrame, 0.01f, false);
    }
    for (auto _ : state)
    {
        clock.total += kFrame;
        traffic.Update(kFrame, 0.01f, false);
    }
    state.counters["cars_on_the_road"] = static_cast<double>(std::count_if(
        traffic.m_cars.begin(), traffic.m_cars.end(), [](const auto& car) { return car->m_path != nullptr; }));
}
BENCHMARK(BM_TownTrafficFrameWith100Cars)->Unit(benchmark::kMicrosecond);
}
