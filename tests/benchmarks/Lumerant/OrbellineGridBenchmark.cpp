// The globe's coordinate grid: computing the height map from the kit's
// continents (64,800 rays), building the whole grid from its pack, and a
// frame of its six parts drawn against the same lines drawn without the
// parts' frame work.
#include "Lumerant/Products/Orbelline/TextMaterials.h"

#include "Orbelline/Grid/HeightMap.h"
#include "Orbelline/Grid/OrbellineGrid.h"
#include "Orbelline/Grid/OrbellineGridPart.h"
#include "Orbelline/ObjectsDB/ObjectsDB.h"

#include <CSceneLoader.h>
#include <FontBytes.h>
#include <GLRenderRoot.h>
#include <TestPaths.h>
#include <TextureFont.h>
#include <TuningControl.h>

#include <OgreCamera.h>
#include <OgreSceneNode.h>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace
{
// The grid's kit files on a GL renderer with a block font and the database open.
struct GridBench
{
    GridBench()
        : render(GLRenderRoot::Shown(256, 256))
    {
        AddTextMaterials(render);
        const std::string folder = TestPaths::MakeTempDir("GridBench");
        const std::string kit = TestPaths::BinDir() + "/Resources/OrbellineLite/";
        for (const char* file : {"grid.SSS", "GridContinents.SSS", "GridHeightMap.bin", "objects.db",
                                 "Textures/Dash.png", "Materials/OrbellineGrid.material", "Materials/OrbellineGrid.vert",
                                 "Materials/OrbellineGrid.frag", "Materials/OrbellineLineWidth.glsl"})
            std::filesystem::copy_file(kit + file, folder + "/" + std::filesystem::path(file).filename().string());
        render.AddFolder(folder, "GridBench");
        const std::vector<uint8_t> data = BlockFont(u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789\u00b0 ").Build();
        font.Load(data.data(), data.size());
        database = std::make_unique<Orbelline3D::CObjectsDB>("objects.db", "en");
        tuning.SetParameter("OrbellineRadius", 18550.0f);
        Ogre::SceneNode* eye = render.GetCamera()->getParentSceneNode();
        eye->setPosition(0.0f, -60000.0f, 20000.0f);
        eye->lookAt(Ogre::Vector3::ZERO, Ogre::Node::TS_WORLD);
        render.GetCamera()->setNearClipDistance(100.0f);
        render.GetCamera()->setFarClipDistance(200000.0f);
    }

    ~GridBench() { database.reset(); }

    std::unique_ptr<Orbelline3D::COrbellineGrid> MakeGrid()
    {
        auto grid = std::make_unique<Orbelline3D::COrbellineGrid>(render.GetSceneManager(), &font);
        grid->SetCacheFolder(TestPaths::MakeTempDir("GridBenchCache"));
        grid->Init(&tuning, "OrbellineGrid.", nullptr);
        return grid;
    }

    GLRenderRoot render;
    TextureFont font;
    TuningControl tuning;
    std::unique_ptr<Orbelline3D::CObjectsDB> database;
};

void BM_HeightMapCompute(benchmark::State& state)
{
    GridBench bench;
    CSceneLoader loader;
    loader.Load("GridContinents.SSS", bench.render.GetSceneManager());
    for (auto _ : state)
    {
        Orbelline3D::CHeightMap map;
        map.Compute(bench.render.GetSceneManager());
        benchmark::DoNotOptimize(map.Sample(90, 25));
    }
}
BENCHMARK(BM_HeightMapCompute)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_GridInit(benchmark::State& state)
{
    GridBench bench;
    for (auto _ : state)
        benchmark::DoNotOptimize(bench.MakeGrid());
}
BENCHMARK(BM_GridInit)->Unit(benchmark::kMillisecond)->Iterations(5);

// Arg 0: the lines drawn as they stand; arg 1: with the six parts' frame work.
void BM_GridFrame(benchmark::State& state)
{
    GridBench bench;
    const auto grid = bench.MakeGrid();
    for (auto _ : state)
    {
        if (state.range(0) == 1)
            grid->Update(bench.render.GetCamera());
        bench.render.RenderFrame();
    }
}
BENCHMARK(BM_GridFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
}
