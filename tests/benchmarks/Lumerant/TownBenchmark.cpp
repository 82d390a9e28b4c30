// The towns' traffic on its test kit: one frame of the car system (1/60 s)
// with a pool of 100 cars, most of them on the road. The town systems: a
// frame of the angle fade over 500 billboard halos, and the impostor groups
// built from 2,000 cards of two atlases. The seaside town Jubrieth on its
// kit: a frame (update and 1280x720 render) against a bare OGRE loop drawing
// the same content, and the traffic's warm-up of 300 steps before its first
// frame. The snowy town Quessaly on its kit: a frame against the same loop.
#include "SceneFrameRatio.h"

#include "Lumerant/Products/Town/JubriethScene.h"
#include "Lumerant/Products/Town/QuessalyScene.h"
#include "Lumerant/TestSupport/SceneKits.h"
#include "Town/Jubrieth/Jubrieth.h"
#include "Town/Halos/HaloAngleController.h"
#include "Town/Impostors/ImpostorGroupSet.h"
#include "Town/Traffic/Car.h"
#include "Town/Traffic/CarSystem.h"

#include <CGlobalTimer.h>
#include <CSceneLoader.h>
#include <HostTestTools.h>
#include <HeadlessSceneRoot.h>
#include <TestMesh.h>
#include <TuningControl.h>
#include <RandomGenerators.h>
#include <TestPaths.h>

#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreTechnique.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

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

// An upright card as the scene loader makes them: positions and texture
// coordinates in buffer 0, 16-bit indices.
Ogre::MeshPtr MakeCardMesh(const std::string& name, const std::string& material)
{
    TexturedPart card = Square(1.0f, material);
    for (Ogre::Vector3& position : card.positions)
        position = Ogre::Vector3(position.x, 0.0f, position.y + 0.5f);
    return MakeTexturedMesh(name, {card});
}

void MakeMaterial(const std::string& name)
{
    Ogre::MaterialManager::getSingleton().create(name, Ogre::RGN_DEFAULT)->createTechnique()->createPass();
}

void BM_TownHaloAngleFadeOver500Billboards(benchmark::State& state)
{
    HeadlessSceneRoot root;
    Ogre::SceneManager* scene = root.GetSceneManager();
    MakeMaterial("Bench/halo");
    const Ogre::MeshPtr card = MakeCardMesh("BenchHaloCard", "Bench/halo");
    for (int i = 0; i < 500; ++i)
    {
        char name[32];
        std::snprintf(name, sizeof(name), "bb2_traffic_%03d", i);
        Ogre::SceneNode* node = scene->getRootSceneNode()->createChildSceneNode(name, Ogre::Vector3(i % 25, i / 25, 3));
        node->attachObject(scene->createEntity(name, "BenchHaloCard"));
    }
    TuningControl tuning;
    Town3D::HaloAngleController controller;
    controller.AddGroup("TrafficLights", scene, "bb2_.*traffic.*");
    controller.AddToTuning(&tuning, "Halo");
    // Turned as the billboard system turns them toward a camera.
    for (int i = 0; i < 500; ++i)
        scene->getSceneNode(controller.GetGroups().at("TrafficLights").items[i].node->getName())
            ->yaw(Ogre::Degree(static_cast<float>(i % 120)));
    scene->getRootSceneNode()->_update(true, false);
    for (auto _ : state)
        controller.Update();
    state.counters["billboards"] = static_cast<double>(controller.GetGroups().at("TrafficLights").items.size());
}
BENCHMARK(BM_TownHaloAngleFadeOver500Billboards)->Unit(benchmark::kMicrosecond);

void BM_TownImpostorGroupsFrom2000Cards(benchmark::State& state)
{
    HeadlessSceneRoot root;
    Ogre::SceneManager* scene = root.GetSceneManager();
    MakeMaterial("Bench/atlas_A");
    MakeMaterial("Bench/atlas_B");
    // Held here, so that freeing the unused meshes leaves them for the next round.
    const std::vector<Ogre::MeshPtr> meshes = {MakeCardMesh("BenchCardA", "Bench/atlas_A"),
                                               MakeCardMesh("BenchCardB", "Bench/atlas_B")};
    for (auto _ : state)
    {
        state.PauseTiming();
        for (int i = 0; i < 2000; ++i)
        {
            char name[48];
            std::snprintf(name, sizeof(name), "Tree_Imposter_%04d_Atlas", i);
            Ogre::SceneNode* node = scene->hasSceneNode(name)
                                        ? scene->getSceneNode(name)
                                        : scene->getRootSceneNode()->createChildSceneNode(
                                              name, Ogre::Vector3(i % 50, i / 50, 0));
            node->attachObject(scene->createEntity(name, i % 2 ? "BenchCardB" : "BenchCardA"));
        }
        auto set = std::make_unique<Town3D::ImpostorGroupSet>();
        state.ResumeTiming();
        set->Init(scene, ".*Imposter.*Atlas");
        state.PauseTiming();
        set.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TownImpostorGroupsFrom2000Cards)->Unit(benchmark::kMillisecond);

void BM_JubriethFrame(benchmark::State& state)
{
    RunSceneFrameRatio(state, new Jubrieth(), JubriethOptions());
}
BENCHMARK(BM_JubriethFrame)->Unit(benchmark::kMicrosecond);

void BM_QuessalyFrame(benchmark::State& state)
{
    RunSceneFrameRatio(state, new Quessaly(), QuessalyOptions());
}
BENCHMARK(BM_QuessalyFrame)->Unit(benchmark::kMicrosecond);

// The warm-up as the town runs it: 300 steps of 0.1 s (fixed 0.05 s), each
// with a full update of the scene graph, over the kit's network and 30 cars.
void BM_JubriethTrafficWarmUp(benchmark::State& state)
{
    HeadlessSceneRoot root;
    root.AddFolder(SceneKits::FolderOf("JubriethWallpaper"));
    root.AddFolder(SceneKits::FolderOf("JubriethWallpaper") + "/Textures", "Textures");
    CGlobalTimer clock(Ogre::Root::getSingleton().getTimer());
    CSceneLoader loader;
    loader.Load("Jubrieth.SSS", root.GetSceneManager());
    loader.Load("Vehicles.SSS", root.GetSceneManager());
    TownTrafficRandom().seed(3);
    SharedRandom().seed(3);
    Town3D::CarSystem traffic;
    Town3D::CarKind kind;
    kind.name = "General";
    kind.carCount = 30;
    for (const char* name : {"Sedan_01", "Pickup_01", "Bus_01", "Police_01"})
        kind.templates.Add(name);
    traffic.m_kinds.push_back(kind);
    traffic.Init(root.GetSceneManager());
    for (auto _ : state)
    {
        for (int step = 0; step < 300; ++step)
        {
            traffic.Update(0.1f, 0.05f, true);
            root.GetSceneManager()->getRootSceneNode()->_update(true, false);
        }
    }
}
BENCHMARK(BM_JubriethTrafficWarmUp)->Unit(benchmark::kMillisecond);
}
