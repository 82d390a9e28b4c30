// The family scene base's per-frame update (scene objects, billboards, fog,
// sun rays, leaves, grass, the sound listener) on the framework's test pack:
// twelve rays, sixteen billboards, the skybox. Against it the same pack with
// the rays, grass and skybox switched off: what remains (scene objects and
// billboards) is what every family scene pays. Run under an X server
// (xvfb-run) from the build's bin folder.
#include <Common/LMBaseApplication.h>

#include <CSceneLoader.h>
#include <HostTestTools.h>
#include <SceneHarness.h>
#include <TestPaths.h>

#include <OgreFrameListener.h>

#include <benchmark/benchmark.h>

namespace
{
class PackScene : public LMBaseApplication
{
public:
    explicit PackScene(bool parts)
    {
        m_SunRaysEnabled = parts;
        m_GrassEnabled = parts;
        if (!parts)
            m_SkyboxFile.clear();
    }

    bool LoadScene() override
    {
        CSceneLoader loader;
        loader.Load("FrameworkTest.SSS", sceneManager);
        return true;
    }
};

void RunFrameUpdates(benchmark::State& state, bool parts)
{
    EnterTestWorkingFolder();
    SceneHarnessOptions options;
    const std::string pack = TestPaths::BinDir() + "/TestData/FrameworkTest";
    options.folders.push_back(pack);
    options.options["values.txt"] = pack + "/values.txt";
    auto* scene = new PackScene(parts);
    SceneHarness harness(scene, options);
    if (!harness.Load())
    {
        state.SkipWithError("the test pack did not load");
        return;
    }
    harness.Frame(2);
    Ogre::FrameEvent event;
    event.timeSinceLastFrame = event.timeSinceLastEvent = options.step;
    for (auto _ : state)
        scene->frameUpdate(true, event);
}

void BM_FamilySceneFrameUpdate(benchmark::State& state)
{
    RunFrameUpdates(state, true);
}
BENCHMARK(BM_FamilySceneFrameUpdate)->Unit(benchmark::kMicrosecond);

void BM_FamilySceneFrameUpdateWithoutParts(benchmark::State& state)
{
    RunFrameUpdates(state, false);
}
BENCHMARK(BM_FamilySceneFrameUpdateWithoutParts)->Unit(benchmark::kMicrosecond);
}
