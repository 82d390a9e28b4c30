// The walks on their kits: a frame of each against a bare OGRE loop drawing
// the same content (Tarnwick with its leaves, roe, glow and sound groups;
// Hoarwend with its snow and glints; Dornhallow with its snowfall, splashes,
// waterfall, rabbits and their projected shadows; Fennmarch with its units'
// projected shadows on and off; Wraithmoor with its chains, windows and
// figures), and Hoarwend's snow (update and fill at 10,000 flakes) and glints
// (a frame's look at 4 x 4 blocks), Wraithmoor's physics (a frame of 50
// bodies) and its steam (a frame at 30,000 puffs, the mesh's room) alone.
#include "SceneFrameRatio.h"

#include "Lumerant/TestSupport/SceneKits.h"
#include "Walks/Dornhallow/Dornhallow.h"
#include "Walks/Fennmarch/Fennmarch.h"
#include "Walks/Hoarwend/Hoarwend.h"
#include "Walks/Primrell/Primrell.h"
#include "Walks/Tarnwick/Tarnwick.h"
#include "Walks/Thistlebourne/Thistlebourne.h"
#include "Walks/Wraithmoor/Wraithmoor.h"

#include <Common/Effects/Steam/CSteamParticleSystem.h>

#include <HostTestTools.h>
#include <TestPaths.h>

#include <OgreEntity.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <memory>

namespace
{
SceneHarnessOptions KitOptions(const std::string& hostClass)
{
    EnterTestWorkingFolder();
    SceneHarnessOptions options;
    options.AddContentFolder(SceneKits::FolderOf(hostClass));
    return options;
}

void BM_TarnwickFrame(benchmark::State& state)
{
    RunSceneFrameRatio(state, new Tarnwick(), KitOptions("TarnwickWallpaper"));
}
BENCHMARK(BM_TarnwickFrame)->Unit(benchmark::kMicrosecond);

void BM_ThistlebourneFrame(benchmark::State& state)
{
    RunSceneFrameRatio(state, new Thistlebourne(), KitOptions("ThistlebourneWallpaper"));
}
BENCHMARK(BM_ThistlebourneFrame)->Unit(benchmark::kMicrosecond);

// With the lantern, waterfall and sky templates its host adds.
void BM_DornhallowFrame(benchmark::State& state)
{
    SceneHarnessOptions options = KitOptions("DornhallowWallpaper");
    for (const char* folder : {"Base/Materials/Watermill", "Base/Materials/Glimmerholt", "Base/Effects", "Effects/StarrySky"})
        options.folders.push_back(TestPaths::BinDir() + "/Resources/" + folder);
    RunSceneFrameRatio(state, new Dornhallow(), options);
}
BENCHMARK(BM_DornhallowFrame)->Unit(benchmark::kMicrosecond);

void BM_HoarwendFrame(benchmark::State& state)
{
    RunSceneFrameRatio(state, new Hoarwend(), KitOptions("HoarwendWallpaper"));
}
BENCHMARK(BM_HoarwendFrame)->Unit(benchmark::kMicrosecond);

// The loaded Hoarwend scene of the harness, or null (the benchmark skipped) when it did not load.
Hoarwend* LoadHoarwend(benchmark::State& state, std::unique_ptr<SceneHarness>& harness)
{
    SceneHarnessOptions options = KitOptions("HoarwendWallpaper");
    options.readPixels = false;
    harness = std::make_unique<SceneHarness>(new Hoarwend(), options);
    if (harness->Load())
        return static_cast<Hoarwend*>(harness->App());
    state.SkipWithError("the scene did not load");
    return nullptr;
}

// One frame's update and vertex fill of the snow with 10,000 live flakes.
void BM_HoarwendSnowUpdateAndFill(benchmark::State& state)
{
    std::unique_ptr<SceneHarness> harness;
    Hoarwend* scene = LoadHoarwend(state, harness);
    if (!scene)
        return;
    Walks::CSnowfallParticleSystem& snow = scene->GetSnowfall();
    // No flake dies and none is born: 10,000 live ones every frame.
    snow.options.lifeTimeFrom = snow.options.lifeTimeTo = 1.0e6f;
    snow.options.appearTimeFrom = snow.options.appearTimeTo = 1.0e6f;
    snow.RemoveDead();
    for (TWindowParticle& flake : snow.particles)
        flake.lifetime = 1.0e6f;
    while (snow.particles.size() < Walks::CSnowfallParticleSystem::kMaxFlakes)
    {
        TWindowParticle& flake = snow.particles.emplace_back();
        snow.emitter.Emit(flake);
        flake.Born(snow.options);
        snow.renderer.Add(&flake);
    }
    for (auto _ : state)
    {
        snow.Update(1.0f / 30.0f);
        snow.Draw();
    }
    state.counters["flakes"] = static_cast<double>(snow.particles.size());
}
BENCHMARK(BM_HoarwendSnowUpdateAndFill)->Unit(benchmark::kMicrosecond);

// The glints' look at their 4 x 4 blocks in one frame, on the kit's field.
void BM_HoarwendSparklesUpdate(benchmark::State& state)
{
    std::unique_ptr<SceneHarness> harness;
    Hoarwend* scene = LoadHoarwend(state, harness);
    if (!scene)
        return;
    Walks::CSnowSparkles sparkles;
    sparkles.sceneManager = scene->sceneManager;
    sparkles.AddToTuningControl(&scene->tuning, "SnowSparkles");
    sparkles.blocksPerSide = 4;
    sparkles.Init(scene->sceneManager->getEntity("Snowsparkle01"));
    sparkles.Update(scene->GetCurrentCamera());
    for (auto _ : state)
        sparkles.Update(scene->GetCurrentCamera());
    state.counters["blocks"] = static_cast<double>(sparkles.GetBlocks().size());
}
BENCHMARK(BM_HoarwendSparklesUpdate)->Unit(benchmark::kMicrosecond);

void BM_PrimrellFrame(benchmark::State& state)
{
    RunSceneFrameRatio(state, new Primrell(), KitOptions("PrimrellWallpaper"));
}
BENCHMARK(BM_PrimrellFrame)->Unit(benchmark::kMicrosecond);

// Argument 1: shadows on (the hosts' "true"), 0: off.
void BM_FennmarchFrame(benchmark::State& state)
{
    SceneHarnessOptions options = KitOptions("FennmarchWallpaper");
    options.options["EnableShadows"] = state.range(0) ? "true" : "false";
    RunSceneFrameRatio(state, new Fennmarch(), options);
}
BENCHMARK(BM_FennmarchFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_WraithmoorFrame(benchmark::State& state)
{
    Wraithmoor::ForgetRememberedCamera();
    RunSceneFrameRatio(state, new Wraithmoor(), KitOptions("WraithmoorWallpaper"));
}
BENCHMARK(BM_WraithmoorFrame)->Unit(benchmark::kMicrosecond);

// One frame of the physics (about three steps) with 50 bodies: the kit's five
// and nine more chains of five boxes hanging from their anchors by ball joints.
void BM_WraithmoorPhysicsFrame(benchmark::State& state)
{
    SceneHarnessOptions options = KitOptions("WraithmoorWallpaper");
    options.readPixels = false;
    Wraithmoor::ForgetRememberedCamera();
    auto harness = std::make_unique<SceneHarness>(new Wraithmoor(), options);
    if (!harness->Load())
    {
        state.SkipWithError("the scene did not load");
        return;
    }
    harness->Frame();
    auto* scene = static_cast<Wraithmoor*>(harness->App());
    Ogre::SceneManager* manager = scene->sceneManager;
    for (int chain = 0; chain < 9; ++chain)
    {
        for (int link = 0; link < 9; ++link)
        {
            const bool joint = link % 2 == 1;
            const std::string name = "Bench_physic" + std::to_string(10 + chain) + "_chain" + std::to_string(link + 1) +
                                     (joint ? "_joint_ball" : "_box");
            Ogre::SceneNode* node = manager->getRootSceneNode()->createChildSceneNode(
                name, Ogre::Vector3(200.0f * chain, 3000.0f, 600.0f - 60.0f * link));
            if (!joint)
            {
                node->setScale(Ogre::Vector3(0.2f));
                node->attachObject(manager->createEntity(name, Ogre::SceneManager::PT_CUBE));
            }
        }
    }
    Wraithmoor3D::PhysicsSystem physics;
    physics.AddToTuning(&scene->tuning);
    physics.Init(manager);
    for (auto _ : state)
        physics.Update();
    state.counters["bodies"] = static_cast<double>(physics.GetBodies().size() + physics.GetAnchors().size());
}
BENCHMARK(BM_WraithmoorPhysicsFrame)->Unit(benchmark::kMicrosecond);

// One frame of a steam system over the cauldron holding 30,000 puffs (300
// born in every step of 0.03 s, each living 100 steps): its update and the
// rewrite of its vertices.
void BM_WraithmoorSteamFrame(benchmark::State& state)
{
    SceneHarnessOptions options = KitOptions("WraithmoorWallpaper");
    options.readPixels = false;
    Wraithmoor::ForgetRememberedCamera();
    auto harness = std::make_unique<SceneHarness>(new Wraithmoor(), options);
    if (!harness->Load())
    {
        state.SkipWithError("the scene did not load");
        return;
    }
    auto* scene = static_cast<Wraithmoor*>(harness->App());
    TuningControl& tuning = scene->tuning;
    for (const auto& [name, value] : {std::pair<const char*, float>{"BenchSteam.ParticleAppearTimeFrom", 0.0001f},
                                      {"BenchSteam.ParticleAppearTimeTo", 0.0001f},
                                      {"BenchSteam.ParticleLifeTimeFrom", 2.99f},
                                      {"BenchSteam.ParticleLifeTimeTo", 2.99f}})
        tuning.SetParameter(name, value);
    Wraithmoor3D::CSteamParticleSystem steam;
    steam.renderer.SetTexture(scene->GetSteam().renderer.texture);
    steam.renderer.sceneManager = scene->sceneManager;
    steam.emitter.node = scene->sceneManager->getSceneNode("Dummy_cauldron01");
    steam.emitter.direction = Ogre::Vector3::UNIT_Z;
    steam.AddToTuningControl("BenchSteam", &tuning);
    for (int step = 0; step < 120; ++step)
        steam.Update(Wraithmoor3D::CSteamParticleSystem::kStep);
    for (auto _ : state)
    {
        steam.Update(Wraithmoor3D::CSteamParticleSystem::kStep);
        steam.renderer.UpdateShaderParameters();
    }
    state.counters["records"] = static_cast<double>(steam.list->Size());
}
BENCHMARK(BM_WraithmoorSteamFrame)->Unit(benchmark::kMicrosecond);
}
