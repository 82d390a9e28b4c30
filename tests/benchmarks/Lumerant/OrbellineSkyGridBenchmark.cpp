// The sky-map grid: building it (six parts, their lines, captions and the
// horizon band) and a frame of it, the lines drawn as they stand against the
// same lines with the grid's frame work (fades, captions, the horizon's turn
// and colour).
#include "Lumerant/Products/Orbelline/TextMaterials.h"

#include "Orbelline/ObjectsDB/ObjectsDB.h"
#include "Orbelline/StarrySky/StarrySkyGrid.h"

#include <GLRenderRoot.h>
#include <TextureFont.h>
#include <TuningControl.h>

#include <OgreCamera.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
// The grid's kit files, values, database and sky font on a GL renderer, the
// camera standing on the planet looking at the horizon.
struct SkyGridBench
{
    SkyGridBench()
        : render(GLRenderRoot::Shown(256, 256))
    {
        AddTextMaterials(render, {"Materials/OrbellineStarrySkyGrid.material", "Materials/OrbellineStarrySkyGrid.vert",
                                  "Materials/OrbellineGrid.material", "Materials/OrbellineGrid.vert", "Materials/OrbellineGrid.frag",
                                  "Materials/OrbellineHorizonGradient.vert",
                                  "Materials/OrbellineHorizonGradient.frag", "Materials/OrbellineLineWidth.glsl",
                                  "Textures/Dash.png", "objects.db", "SkyGrid.txt", "Fonts/Stars_en.fnt",
                                  "Fonts/Stars_outline_en.dds"});
        tuning.Load("SkyGrid.txt");
        database = std::make_unique<Orbelline3D::CObjectsDB>("objects.db", "en");
        font.Load("Stars_en.fnt", "Stars_outline_en.dds");
        skyNode = render.GetSceneManager()->getRootSceneNode()->createChildSceneNode();
        Ogre::Camera* camera = render.GetCamera();
        camera->setNearClipDistance(100.0f);
        camera->setFarClipDistance(0.0f);
        Ogre::SceneNode* eye = camera->getParentSceneNode();
        eye->setPosition(0.0f, 0.0f, 18551.0f);
        eye->lookAt(Ogre::Vector3(1e8f, 0.0f, 18551.0f), Ogre::Node::TS_WORLD);
    }

    ~SkyGridBench() { database.reset(); }

    std::unique_ptr<Orbelline3D::CStarrySkyGrid> MakeGrid()
    {
        auto grid = std::make_unique<Orbelline3D::CStarrySkyGrid>(render.GetSceneManager(), &font, skyNode);
        grid->Init(&tuning, render.GetCamera());
        grid->SetRenderQueueGroups();
        return grid;
    }

    GLRenderRoot render;
    TuningControl tuning;
    std::unique_ptr<Orbelline3D::CObjectsDB> database;
    TextureFont font;
    Ogre::SceneNode* skyNode = nullptr;
};

void BM_SkyGridInit(benchmark::State& state)
{
    SkyGridBench bench;
    for (auto _ : state)
        benchmark::DoNotOptimize(bench.MakeGrid());
}
BENCHMARK(BM_SkyGridInit)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SkyGridUpdate(benchmark::State& state)
{
    SkyGridBench bench;
    const auto grid = bench.MakeGrid();
    for (auto _ : state)
        grid->Update(bench.render.GetCamera());
}
BENCHMARK(BM_SkyGridUpdate)->Unit(benchmark::kMicrosecond);

// Arg 0: the lines drawn as they stand; arg 1: with the grid's frame work.
void BM_SkyGridFrame(benchmark::State& state)
{
    SkyGridBench bench;
    const auto grid = bench.MakeGrid();
    grid->Update(bench.render.GetCamera());
    for (auto _ : state)
    {
        if (state.range(0) == 1)
            grid->Update(bench.render.GetCamera());
        bench.render.RenderFrame();
    }
}
BENCHMARK(BM_SkyGridFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
}
