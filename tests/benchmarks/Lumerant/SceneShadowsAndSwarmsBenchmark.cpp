// Per-frame costs of the framework's depth shadows and butterflies on the
// framework's test pack. Depth shadows: one update (the depth pass into a
// 1024 x 1024 texture and the receivers' constants) with a caster cube,
// against the same update without casters (the clear alone). Butterflies: one
// update of a swarm of 20 at 30 updates per second, paths generated as
// flights start. Run under an X server (xvfb-run) from the build's bin folder.
#include <Common/Butterflies/Butterflies.h>
#include <Common/LMBaseApplication.h>
#include <Common/Shadows/CDepthShadows.h>

#include <CSceneLoader.h>
#include <HostTestTools.h>
#include <SceneHarness.h>
#include <TestMesh.h>
#include <TestPaths.h>

#include <OgreEntity.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
class ShadowsAndSwarmsPackScene : public LMBaseApplication
{
public:
    ShadowsAndSwarmsPackScene()
    {
        m_SunRaysEnabled = false;
        m_GrassEnabled = false;
        m_SkyboxFile.clear();
    }

    bool LoadScene() override
    {
        CSceneLoader loader;
        loader.Load("FrameworkTest.SSS", sceneManager);
        return true;
    }
};

std::unique_ptr<SceneHarness> LoadPack(ShadowsAndSwarmsPackScene*& scene)
{
    EnterTestWorkingFolder();
    SceneHarnessOptions options;
    const std::string pack = TestPaths::BinDir() + "/TestData/FrameworkTest";
    options.folders.push_back(pack);
    options.options["values.txt"] = pack + "/values.txt";
    scene = new ShadowsAndSwarmsPackScene();
    auto harness = std::make_unique<SceneHarness>(scene, options);
    if (!harness->Load())
        return nullptr;
    return harness;
}

void RunDepthShadows(benchmark::State& state, bool withCaster)
{
    ShadowsAndSwarmsPackScene* scene = nullptr;
    const std::unique_ptr<SceneHarness> harness = LoadPack(scene);
    if (!harness)
    {
        state.SkipWithError("the test pack did not load");
        return;
    }
    Ogre::SceneManager* manager = scene->sceneManager;
    CDepthShadows shadows;
    shadows.Init(manager, manager->getCamera("ShadowCamera"), &scene->tuning, "Shadows");
    shadows.AddReceiver(manager->getEntity("Receiver"), false, false);
    if (withCaster)
    {
        const Ogre::Vector3 half(100.0f);
        Ogre::Entity* cube = manager->createEntity("Cube", MakeTexturedMesh("CubeMesh", {Box(-half, half, "Stone")}));
        manager->getRootSceneNode()->createChildSceneNode(Ogre::Vector3(5400, 9300, 1500))->attachObject(cube);
        shadows.m_casters.insert(cube);
    }
    harness->Frame(2);
    for (auto _ : state)
        shadows.Update();
}

void BM_DepthShadowsUpdate(benchmark::State& state)
{
    RunDepthShadows(state, true);
}
BENCHMARK(BM_DepthShadowsUpdate)->Unit(benchmark::kMicrosecond);

void BM_DepthShadowsUpdateWithoutCasters(benchmark::State& state)
{
    RunDepthShadows(state, false);
}
BENCHMARK(BM_DepthShadowsUpdateWithoutCasters)->Unit(benchmark::kMicrosecond);

void BM_ButterfliesUpdate(benchmark::State& state)
{
    ShadowsAndSwarmsPackScene* scene = nullptr;
    const std::unique_ptr<SceneHarness> harness = LoadPack(scene);
    if (!harness)
    {
        state.SkipWithError("the test pack did not load");
        return;
    }
    Butterflies swarm;
    swarm.m_Centre = Ogre::Vector3(0.0f, 7000.0f, 0.0f);
    swarm.m_Radius = 500.0f;
    swarm.m_Height = 600.0f;
    swarm.m_NextIntervalFrom = 0.5f;
    swarm.m_NextIntervalTo = 1.5f;
    swarm.m_SpeedFrom = 40.0f;
    swarm.m_SpeedTo = 60.0f;
    swarm.m_FadeTime = 2.0f;
    swarm.Init(scene->sceneManager, scene->sceneManager->getSceneNode("Dummy_butterfly01"), 20);
    float time = 0.0f;
    // The scenes' warm-up: 30 updates a second apart.
    for (int second = 0; second < 30; ++second)
        swarm.Update(time += 1.0f);
    for (auto _ : state)
        swarm.Update(time += 1.0f / 30.0f);
    state.counters["flights"] = static_cast<double>(swarm.GetFlights().size());
}
BENCHMARK(BM_ButterfliesUpdate)->Unit(benchmark::kMicrosecond);
}
