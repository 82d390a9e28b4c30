// The globe sky's costs on a 120,000-star catalogue with 88 constellations
// of 500-corner boundaries: both star-field builds, entering the sky map
// (constellations, lines, figure stars), one frame's update and settling
// the constellations' captions.
// Run under an X server (xvfb-run) from the build's bin folder.
#include <ConstellationFileWriter.h>
#include <GLRenderRoot.h>
#include <StarCatalogueWriter.h>
#include <StarTextureWriter.h>
#include <TestMesh.h>
#include <TestPaths.h>
#include <TuningControl.h>

#include <Orbelline/StarrySky/StarrySkyOrbelline.h>

#include <OgreEntity.h>
#include <OgreResourceGroupManager.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
const size_t kStars = 120000;

// A GL root with the globe kit's materials, the space spheres and the full-size files.
struct GlobeSkyBench
{
    GlobeSkyBench()
        : root({64, 64, true, "Globe sky benchmark", "Camera"})
    {
        const std::string folder = TestPaths::MakeTempDir("GlobeSkyBenchmark");
        StarTextureWriter::Write(folder + "/Star01.dds");
        StarTextureWriter::Write(folder + "/Star02.dds");
        StarCatalogueWriter::Write(folder + "/stars.bin", StarCatalogueWriter::SpreadStars(kStars, -1.0f, 8.0f));
        ConstellationFileWriter::Write(folder + "/constellations.bin",
                                       ConstellationFileWriter::SpreadConstellations(88, 500, kStars));
        Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
        groups.addResourceLocation(TestPaths::SourceDir() + "/resources/Effects/StarrySky", "FileSystem", "General");
        groups.addResourceLocation(TestPaths::SourceDir() + "/resources/OrbellineLite/Materials", "FileSystem", "General");
        root.AddFolder(folder);
        root.AddFolder(TestPaths::BinDir() + "/Resources/OrbellineLite/Fonts");
        Ogre::SceneManager* scene = root.GetSceneManager();
        for (const char* name : {"Space01", "Space02", "Space03"})
            scene->getRootSceneNode()->createChildSceneNode()->attachObject(
                scene->createEntity(name, MakeTexturedMesh(std::string(name) + "Mesh", {Square(2.0f, "SpaceLook")})));
        sky = std::make_unique<Orbelline3D::CStarrySky>(&tuning, "en");
        sky->globeStarsHidden = false;
        sky->InitStars(scene);
    }

    GLRenderRoot root;
    TuningControl tuning;
    std::unique_ptr<Orbelline3D::CStarrySky> sky;
};
}

static void BM_GlobeStarField(benchmark::State& state)
{
    GlobeSkyBench bench;
    for (auto _ : state)
        bench.sky->CreateStarMeshes();
    state.counters["meshes"] = static_cast<double>(bench.sky->GetGlobeStarEntities().size());
    state.SetItemsProcessed(state.iterations() * kStars);
}
BENCHMARK(BM_GlobeStarField)->Unit(benchmark::kMillisecond);

static void BM_SkyMapStarField(benchmark::State& state)
{
    GlobeSkyBench bench;
    for (auto _ : state)
        bench.sky->CreateSkyMapStarMeshes();
    state.counters["meshes"] = static_cast<double>(bench.sky->GetSkyMapStarEntities().size());
    state.SetItemsProcessed(state.iterations() * kStars);
}
BENCHMARK(BM_SkyMapStarField)->Unit(benchmark::kMillisecond);

static void BM_EnterSkyMap(benchmark::State& state)
{
    GlobeSkyBench bench;
    for (auto _ : state)
        bench.sky->InitConstellations(nullptr);
    state.counters["constellations"] = static_cast<double>(bench.sky->GetConstellations().size());
}
BENCHMARK(BM_EnterSkyMap)->Unit(benchmark::kMillisecond);

static void BM_GlobeSkyUpdate(benchmark::State& state)
{
    GlobeSkyBench bench;
    bench.sky->InitConstellations(nullptr);
    for (auto _ : state)
        bench.sky->Update(1.0f / 60.0f, 1.0f, true, nullptr, bench.root.GetViewport());
}
BENCHMARK(BM_GlobeSkyUpdate)->Unit(benchmark::kMicrosecond);

static void BM_RefreshCaptions(benchmark::State& state)
{
    GlobeSkyBench bench;
    bench.sky->InitConstellations(nullptr);
    bench.sky->InitCaptions();
    for (auto _ : state)
        bench.sky->RefreshCaptions(bench.root.GetCamera());
    state.counters["constellations"] = static_cast<double>(bench.sky->GetConstellations().size());
    bench.sky->DestroyCaptions(true);
}
BENCHMARK(BM_RefreshCaptions)->Unit(benchmark::kMicrosecond);
