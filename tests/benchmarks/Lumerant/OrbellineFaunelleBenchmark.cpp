// The globe in its Faunelle mode: a frame (update and a 1280x720 render of
// the merged bears and reefs at their levels) against a bare OGRE loop
// drawing the same loaded content; and the mode switch Ondrelle to Faunelle
// and back, timed after a few and after many switches, with what the scene
// holds counted before and after (the counters "*Growth" stay 0).
#include "Lumerant/Products/Orbelline/GlobeSceneRun.h"

#include "GlobeInMode.h"
#include "SceneFrameRatio.h"

#include "Orbelline/App/Orbelline.h"

#include <HostTestTools.h>
#include <SceneGraphUtil.h>
#include <SceneHarness.h>

#include <OgreMaterialManager.h>
#include <OgreMeshManager.h>
#include <OgreSceneManager.h>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace
{
// The kit at a size, from the test working folder, without pixels read back.
SceneHarnessOptions FaunelleOptions(unsigned int width, unsigned int height)
{
    EnterTestWorkingFolder();
    SceneHarnessOptions options = GlobeSceneRun::KitOptions({}, 1, width, height);
    options.readPixels = false;
    return options;
}

void BM_OrbellineFaunelleFrame(benchmark::State& state)
{
    const auto ready = [](const Orbelline3D::COrbelline& globe) { return globe.faunelleEntities != nullptr; };
    RunSceneFrameRatio(state, new GlobeInMode("Faunelle", 1, ready), FaunelleOptions(1280, 720));
}
BENCHMARK(BM_OrbellineFaunelleFrame)->Unit(benchmark::kMicrosecond);

size_t ResourceCount(Ogre::ResourceManager& manager)
{
    size_t count = 0;
    for (auto resources = manager.getResourceIterator(); resources.hasMoreElements(); resources.moveNext())
        ++count;
    return count;
}

struct Holdings
{
    size_t nodes = 0;
    size_t entities = 0;
    size_t meshes = 0;
    size_t materials = 0;
};

Holdings HoldingsOf(Orbelline3D::COrbelline& scene)
{
    Holdings holdings;
    ForEachSceneNode(scene.sceneManager->getRootSceneNode(), [&holdings](Ogre::SceneNode*) { ++holdings.nodes; });
    holdings.entities = scene.sceneManager->getMovableObjects("Entity").size();
    holdings.meshes = ResourceCount(Ogre::MeshManager::getSingleton());
    holdings.materials = ResourceCount(Ogre::MaterialManager::getSingleton());
    return holdings;
}

// Each iteration is one switch to Faunelle and back, after Arg(0) switches
// made beforehand: the two times match when a switch leaves nothing that
// the next one pays for. The merged meshes' material clones stay with the
// material manager, so materials grow by those only.
void BM_OrbellineFaunelleSwitch(benchmark::State& state)
{
    auto* scene = new Orbelline3D::COrbelline();
    SceneHarness harness(scene, FaunelleOptions(320, 180));
    if (!harness.Load())
    {
        state.SkipWithError("the globe did not load");
        return;
    }
    scene->SetMode("Ondrelle", 1);
    for (int64_t before = 0; before < state.range(0); ++before)
    {
        scene->SetMode("Faunelle", 1);
        scene->SetMode("Ondrelle", 1);
    }
    const Holdings start = HoldingsOf(*scene);
    for (auto _ : state)
    {
        scene->SetMode("Faunelle", 1);
        scene->SetMode("Ondrelle", 1);
    }
    const Holdings end = HoldingsOf(*scene);
    state.counters["nodeGrowth"] = static_cast<double>(end.nodes) - static_cast<double>(start.nodes);
    state.counters["entityGrowth"] = static_cast<double>(end.entities) - static_cast<double>(start.entities);
    state.counters["meshGrowth"] = static_cast<double>(end.meshes) - static_cast<double>(start.meshes);
    state.counters["materialsPerSwitch"] = (static_cast<double>(end.materials) - static_cast<double>(start.materials)) /
                                           static_cast<double>(std::max<int64_t>(1, state.iterations()));
}
BENCHMARK(BM_OrbellineFaunelleSwitch)->Arg(0)->Arg(40)->Iterations(10)->Unit(benchmark::kMillisecond);
}
