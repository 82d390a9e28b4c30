// The host's per-frame overhead: one frame of an empty scene drawn through the
// host's frame path (frame mutex, engine gate, window selection, span camera,
// the application's frame hooks, fader, text) against a bare engine loop: a
// window of the same size with a scene manager, camera and viewport of its own
// in the same engine, drawn with the engine's frame events and nothing else.
// Both CPU columns count the whole process (the GL driver's threads do much of
// the work) and both report the process's heap allocations per frame; the host
// should allocate no more than the bare loop. Run under an X server
// (xvfb-run) from the build's bin folder.
#include "AllocationCounter.h"

#include <BaseApplication.h>
#include <ScreensaverBase.h>

#include <HostTestTools.h>

#include <OgreCamera.h>
#include <OgreRenderWindow.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreViewport.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

namespace
{
class EmptySceneApplication : public BaseApplication
{
public:
    EmptySceneApplication()
        : BaseApplication("en")
    {
        startupLocations.push_back({"Resources/Base/Preload", "FileSystem", false});
    }

    bool createScene() override { return true; }
    void frameUpdate(bool, const Ogre::FrameEvent&) override {}
};

class BenchmarkHost : public ScreensaverBase
{
public:
    BenchmarkHost()
        : ScreensaverBase(nullptr)
    {
    }

    // Starts the scene, waits until it is loaded and stops the host's own
    // threads, so that the benchmark draws the frames itself.
    bool Start()
    {
        if (!Run())
            return false;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!IsReady() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        StopThreads();
        return m_App->sceneLoaded;
    }

    using ScreensaverBase::DrawFrame;

    // The size of the host's first window.
    unsigned int WindowWidth() const { return m_App->windows.front()->width; }
    unsigned int WindowHeight() const { return m_App->windows.front()->height; }

    RenderContextGate& Gate() { return m_ContextGate; }

protected:
    bool CreateApplication() override
    {
        m_App = new EmptySceneApplication();
        return true;
    }
    void OnApplicationInitialized() override {}
    void OnStarted() override {}
    bool EnterWallpaperModeImpl() override { return true; }
    bool EnterScreensaverModeImpl() override { return true; }
};

// A bare engine loop beside the host: its own window, scene manager, camera
// and viewport, in the host's engine (one engine per process).
class BareLoop
{
public:
    explicit BareLoop(BenchmarkHost& host)
        : m_Engine(host.Gate())
    {
        Ogre::Root& root = Ogre::Root::getSingleton();
        m_Window = root.createRenderWindow("bare loop", host.WindowWidth(), host.WindowHeight(), false);
        m_Window->setAutoUpdated(false);
        m_Scene = root.createSceneManager();
        m_Camera = m_Scene->createCamera("bare camera");
        m_Scene->getRootSceneNode()->createChildSceneNode()->attachObject(m_Camera);
        m_Window->addViewport(m_Camera)->setBackgroundColour(Ogre::ColourValue::Black);
    }

    ~BareLoop()
    {
        Ogre::Root& root = Ogre::Root::getSingleton();
        root.destroySceneManager(m_Scene);
        root.destroyRenderTarget(m_Window);
    }

    void Frame()
    {
        Ogre::Root& root = Ogre::Root::getSingleton();
        root._fireFrameStarted();
        m_Window->update(false);
        root._fireFrameRenderingQueued();
        m_Window->swapBuffers();
        root._fireFrameEnded();
    }

private:
    RenderContextGate::Scope m_Engine;
    Ogre::RenderWindow* m_Window = nullptr;
    Ogre::SceneManager* m_Scene = nullptr;
    Ogre::Camera* m_Camera = nullptr;
};

void CountAllocations(benchmark::State& state, uint64_t before)
{
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(AllocationCounter::Count() - before),
                                                        benchmark::Counter::kAvgIterations);
}

// One host for the whole run; the process ends with it.
BenchmarkHost* SharedHost()
{
    static BenchmarkHost* host = []() -> BenchmarkHost* {
        EnterTestWorkingFolder();
        auto* created = new BenchmarkHost();
        return created->Start() ? created : nullptr;
    }();
    return host;
}
}

static void BM_HostFrame(benchmark::State& state)
{
    BenchmarkHost* host = SharedHost();
    if (!host)
    {
        state.SkipWithError("the host did not start (no X server?)");
        return;
    }
    host->DrawFrame();
    const uint64_t before = AllocationCounter::Count();
    for (auto _ : state)
        host->DrawFrame();
    CountAllocations(state, before);
}
BENCHMARK(BM_HostFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0)->MeasureProcessCPUTime();

static void BM_BareEngineFrame(benchmark::State& state)
{
    BenchmarkHost* host = SharedHost();
    if (!host)
    {
        state.SkipWithError("the host did not start (no X server?)");
        return;
    }
    BareLoop loop(*host);
    loop.Frame();
    const uint64_t before = AllocationCounter::Count();
    for (auto _ : state)
        loop.Frame();
    CountAllocations(state, before);
}
BENCHMARK(BM_BareEngineFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0)->MeasureProcessCPUTime();
