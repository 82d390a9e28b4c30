// The globe sky's per-frame work: the solar system's elements and places
// for the scene time, and the sun's frame with its visibility update over
// the kit's twelve rays, each against the same loaded kit.
#include "Lumerant/Products/Orbelline/SolarSystemScene.h"

#include <CGlobalTimer.h>
#include <HostTestTools.h>

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
// The kit's sun and planets loaded and drawn once, the camera near the sun.
struct SkyOverKit
{
    SkyOverKit()
    {
        EnterTestWorkingFolder();
        scene = new SolarSystemScene();
        harness = std::make_unique<SceneHarness>(scene, SolarSystemOptions(UtcTime(2024, 6, 1, 12)));
        if (!harness->Load())
            return;
        scene->Look(Ogre::Vector3(0.0f, -40000.0f, 0.0f), scene->sun.GetNode()->getPosition());
        harness->Frame();
    }

    bool Ready() const { return scene && scene->sun.GetNode() && scene->sun.GetRays().rays.size() == 12; }

    SolarSystemScene* scene = nullptr;
    std::unique_ptr<SceneHarness> harness;
};

void BM_SolarSystemUpdate(benchmark::State& state)
{
    SkyOverKit sky;
    if (!sky.Ready())
    {
        state.SkipWithError("the kit's sky did not load");
        return;
    }
    for (auto _ : state)
        sky.scene->solarSystem.Update(&sky.scene->sun);
}
BENCHMARK(BM_SolarSystemUpdate)->Unit(benchmark::kMicrosecond);

// The engine clock's step, the sun's Update and one display's visibility update.
void BM_SunUpdateAndObturation(benchmark::State& state)
{
    SkyOverKit sky;
    if (!sky.Ready())
    {
        state.SkipWithError("the kit's sky did not load");
        return;
    }
    CGlobalTimer& clock = CGlobalTimer::getSingleton();
    for (auto _ : state)
    {
        clock.Update();
        sky.scene->sun.Update(*sky.scene->cameras, 1.0f);
        sky.scene->sun.UpdateObturation(*sky.scene->cameras, sky.scene->occluder, -1);
    }
}
BENCHMARK(BM_SunUpdateAndObturation)->Unit(benchmark::kMicrosecond);
}
