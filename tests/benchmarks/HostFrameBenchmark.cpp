// The host's per-frame overhead: one frame of an empty scene drawn through the
// host's frame path (frame mutex, engine gate, window selection, span camera,
// the application's frame hooks) against the same frame drawn by a bare engine
// loop, in the same process, window and engine. Run under an X server
// (xvfb-run) from the build's bin folder.
#include <BaseApplication.h>
#include <ScreensaverBase.h>

#include <TestPaths.h>

#include <OgreRenderWindow.h>
#include <OgreRoot.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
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

    void BareFrame()
    {
        Ogre::Root& root = Ogre::Root::getSingleton();
        Ogre::RenderWindow* window = m_App->windows.front()->renderWindow;
        root._fireFrameStarted();
        window->update(false);
        root._fireFrameRenderingQueued();
        window->swapBuffers();
        root._fireFrameEnded();
    }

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

// One host for the whole run; the process ends with it.
BenchmarkHost* SharedHost()
{
    static BenchmarkHost* host = []() -> BenchmarkHost* {
        const std::filesystem::path folder = TestPaths::MakeTempDir("host-benchmark");
        std::filesystem::create_directory_symlink(std::filesystem::path(TestPaths::SourceDir()) / "resources",
                                                  folder / "Resources");
        std::filesystem::current_path(folder);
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
    for (auto _ : state)
        host->DrawFrame();
}
BENCHMARK(BM_HostFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

static void BM_BareEngineFrame(benchmark::State& state)
{
    BenchmarkHost* host = SharedHost();
    if (!host)
    {
        state.SkipWithError("the host did not start (no X server?)");
        return;
    }
    RenderContextGate::Scope engine(host->Gate());
    for (auto _ : state)
        host->BareFrame();
}
BENCHMARK(BM_BareEngineFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
