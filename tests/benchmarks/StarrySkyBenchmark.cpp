// The starry sky's costs: building the star meshes from a 120,000-star
// catalogue (all visible, eight meshes), and one frame's update of the sky
// with the moon (sidereal turn, twinkle constants, sun and moon positions).
// Run under an X server (xvfb-run) from the build's bin folder.
#include <GLRenderRoot.h>
#include <StarCatalogueWriter.h>
#include <StarTextureWriter.h>
#include <TestMesh.h>
#include <TestPaths.h>
#include <TuningControl.h>

#include <Common/Starry Sky/StarrySky.h>

#include <OgreEntity.h>
#include <OgreResourceGroupManager.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <benchmark/benchmark.h>

namespace
{
// A GL root with the sky's templates and a catalogue of count stars.
struct SkyBench
{
    explicit SkyBench(size_t count)
        : root({64, 64, true, "Starry sky benchmark", "Camera"})
    {
        const std::string folder = TestPaths::MakeTempDir("StarrySkyBenchmark");
        StarTextureWriter::Write(folder + "/Star01.dds");
        StarCatalogueWriter::Write(folder + "/stars.bin", StarCatalogueWriter::SpreadStars(count, -1.0f, 6.5f));
        Ogre::ResourceGroupManager::getSingleton().addResourceLocation(
            TestPaths::SourceDir() + "/resources/Effects/StarrySky", "FileSystem", "General");
        root.AddFolder(folder);
        Ogre::SceneManager* scene = root.GetSceneManager();
        Ogre::Entity* moon = scene->createEntity("PLANET_Moon", MakeTexturedMesh("MoonMesh", {Square(2.0f, "Moon")}));
        scene->getRootSceneNode()->createChildSceneNode()->attachObject(moon);
    }

    GLRenderRoot root;
    TuningControl tuning;
};
}

static void BM_CreateStarMeshes(benchmark::State& state)
{
    SkyBench bench(120000);
    CStarrySky sky(bench.root.GetSceneManager(), &bench.tuning, false);
    sky.Init();
    for (auto _ : state)
    {
        sky.CreateStarMeshes();
        benchmark::DoNotOptimize(sky.GetStarEntities().data());
    }
    state.counters["meshes"] = static_cast<double>(sky.GetStarEntities().size());
    state.SetItemsProcessed(state.iterations() * 120000);
}
BENCHMARK(BM_CreateStarMeshes)->Unit(benchmark::kMillisecond);

static void BM_StarrySkyUpdate(benchmark::State& state)
{
    SkyBench bench(9000);
    CStarrySky sky(bench.root.GetSceneManager(), &bench.tuning, true);
    sky.Init();
    for (auto _ : state)
        sky.Update(1.0f / 60.0f, bench.root.GetCamera());
}
BENCHMARK(BM_StarrySkyUpdate)->Unit(benchmark::kMicrosecond);
