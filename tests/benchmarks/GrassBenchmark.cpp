// Growing grass at scene load: 30,000 instances of a 24-vertex tuft scattered
// over a flat 100 x 100 ground, baked into 3 x 3 cell meshes with the real
// "Grass" material, then dropped again. Run under an X server (xvfb-run) from
// the build's bin folder.
#include <GLRenderRoot.h>
#include <TestMesh.h>
#include <TestPaths.h>

#include <CUnitSurface.h>
#include <GrassGenerationParams.h>
#include <GrassPatch.h>

#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreResourceGroupManager.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreTechnique.h>

#include <benchmark/benchmark.h>

#include <algorithm>

static void BM_GrowGrass(benchmark::State& state)
{
    GLRenderRoot root({64, 64, true, "Grass benchmark", "Camera"});
    root.AddFolder(TestPaths::SourceDir() + "/resources/Base/Materials");
    Ogre::SceneManager* scene = root.GetSceneManager();
    Ogre::MaterialManager::getSingleton().getByName("Diffuse-Lightmap")->clone("GroundMaterial");

    auto place = [scene](const std::string& name, const TexturedPart& part) {
        Ogre::Entity* entity = scene->createEntity(name, MakeTexturedMesh(name, {part}));
        scene->getRootSceneNode()->createChildSceneNode()->attachObject(entity);
        return entity;
    };
    CUnitSurface field;
    field.InitGrid(0, 0, 100, 100, 11, 11);
    for (int row = 0; row <= 10; ++row)
        for (int column = 0; column <= 10; ++column)
            field.AddNode(row, column, 0.0f);
    field.LinkNodes();
    field.SetValid(true);

    GrassGenerationParams params;
    params.Sample = place("Tuft", Box({-1, -1, 0}, {1, 1, 4}, "Diffuse"));
    params.Surface = place("Ground", Square(100, "GroundMaterial"));
    params.ReadySurface = &field;
    params.WidthCells = params.HeightCells = 100;
    params.GrassPerCell = 3.0f;
    params.WidthSubAreas = params.HeightSubAreas = 3;
    params.TotalScale = 1.0f;
    params.MaxScaleDelta = 0.3f;
    params.HeightMap.create(Ogre::PF_BYTE_RGB, 4, 4);
    std::fill_n(params.HeightMap.getData(), 4 * 4 * 3, uint8_t(255));

    for (auto _ : state)
    {
        GrassPatch patch(nullptr, scene);
        if (!patch.Init(params))
            state.SkipWithError("the grass did not grow");
        benchmark::DoNotOptimize(patch.GetCells().size());
    }
    state.SetItemsProcessed(state.iterations() * 30000);
}
BENCHMARK(BM_GrowGrass)->Unit(benchmark::kMillisecond);
