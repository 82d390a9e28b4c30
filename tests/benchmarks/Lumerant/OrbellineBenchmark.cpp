// The globe's per-frame sun and its map change: the sun's place at the
// scene time (every frame), and a map change that moves the kit globe's
// continents to other texture variants and back.
#include "Lumerant/Products/Orbelline/KitGlobeScene.h"

#include "Lumerant/Products/Orbelline/ShadingGlobeScene.h"

#include "Orbelline/Lighting/LightingEffect.h"
#include "Orbelline/Lighting/ScatteringEffect.h"
#include "Orbelline/Time/SunPosition.h"

#include <MaterialCloning.h>

#include <OgreMaterialManager.h>

#include <HostTestTools.h>
#include <SceneHarness.h>
#include <TestPaths.h>

#include <benchmark/benchmark.h>

namespace
{
void BM_ComputeSunPosition(benchmark::State& state)
{
    float declination = 0.0f;
    float longitude = 0.0f;
    double extraDays = 0.0;
    for (auto _ : state)
    {
        Orbelline3D::ComputeSunPosition(extraDays, declination, longitude);
        benchmark::DoNotOptimize(declination);
        benchmark::DoNotOptimize(longitude);
        extraDays += 1e-3;
    }
}
BENCHMARK(BM_ComputeSunPosition);

// Each iteration is one map change: political and physical in turn.
void BM_OrbellineMapStatesLoad(benchmark::State& state)
{
    EnterTestWorkingFolder();
    SceneHarnessOptions options;
    options.AddContentFolder(TestPaths::BinDir() + "/Resources/OrbellineLite");
    auto* scene = new KitGlobeScene();
    SceneHarness harness(scene, options);
    if (!harness.Load())
    {
        state.SkipWithError("the kit globe did not load");
        return;
    }
    harness.Frame();
    int kind = Orbelline3D::kMapPolitical;
    for (auto _ : state)
    {
        scene->mapStates.Load(kind);
        kind = kind == Orbelline3D::kMapPolitical ? Orbelline3D::kMapPhysical : Orbelline3D::kMapPolitical;
    }
}
BENCHMARK(BM_OrbellineMapStatesLoad)->Unit(benchmark::kMicrosecond);

// The scattering fog ring of a frame: a hundred sectors of nine samples.
void BM_ComputeFogColor(benchmark::State& state)
{
    TuningControl tuning;
    tuning.GetParameter("OrbellineRadius", ShadingGlobeScene::kRadius);
    Orbelline3D::CScatteringEffect effect(nullptr, &tuning);
    effect.m_cameraPosition = {0.0f, -3.0f * ShadingGlobeScene::kRadius, 1000.0f};
    for (auto _ : state)
    {
        effect.ComputeFogColor();
        benchmark::DoNotOptimize(effect.m_fogSectorColors.data());
    }
}
BENCHMARK(BM_ComputeFogColor)->Unit(benchmark::kMicrosecond);

// A lighting tuning change: five hundred registered materials rewritten.
void BM_LightingUpdateMaterials(benchmark::State& state)
{
    ShadingGlobeScene* scene = nullptr;
    const auto harness = LoadShadingGlobe(scene, 64);
    if (!harness->Load())
    {
        state.SkipWithError("the shading globe did not load");
        return;
    }
    harness->Frame();
    Orbelline3D::CLightingEffect lighting(&scene->tuning);
    for (int index = 0; index < 500; ++index)
    {
        const std::string name = "LightingBenchmark/" + std::to_string(index);
        CloneMaterialDefaultGroup("DiffuseDayNight", name);
        Ogre::MaterialPtr material = Ogre::MaterialManager::getSingleton().getByName(name);
        material->load();
        lighting.AddMaterial(material);
    }
    for (auto _ : state)
        lighting.UpdateMaterials();
}
BENCHMARK(BM_LightingUpdateMaterials)->Unit(benchmark::kMicrosecond);
}
