// A test scene application in a test host, under Xvfb with the GL3Plus render
// system: what the windows show, when the host reports ready, and how it ends.
#include "CrashHandlerSlot.h"
#include "HostTestSupport.h"
#include "LogCapture.h"

#include <CFader.h>
#include <CGlobalTimer.h>
#include <LuaSandbox.h>
#include <WinPowerManager.h>

#include <OgreLogManager.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace
{
const Ogre::ColourValue kLoadingColour(0.051f, 0.208f, 0.239f, 1.0f);

// What the process has resident, in KB.
long ResidentKB()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key)
    {
        long value = 0;
        if (key == "VmRSS:" && status >> value)
            return value;
        status.ignore(4096, '\n');
    }
    return -1;
}

class HostLifecycleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnterTestWorkingFolder();
        m_Log = std::make_unique<LogCapture>(LogCapture::Source::HostRoute);
    }

    void TearDown() override { m_Log.reset(); }

    std::unique_ptr<TestHost> RunHost(const TestSceneOptions& options)
    {
        std::unique_ptr<TestHost> host(new TestHost(&m_Settings, options));
        EXPECT_TRUE(host->Run());
        return host;
    }

    // The centre of the last frame drawn into the first window.
    uint32_t CentrePixel(TestHost& host) { return host.App()->probe.pixel; }

    // Waits for a few frames drawn after the call.
    bool WaitForFrames(TestHost& host, int count)
    {
        const int start = host.App()->probe.frames;
        return WaitFor([&]() { return host.App()->probe.frames >= start + count; }, 20s);
    }

    MemorySettings m_Settings;
    std::unique_ptr<LogCapture> m_Log;
};
}

TEST_F(HostLifecycleTest, LoadingScreenFirstThenTheLoadedSceneAndOneRenderingStarted)
{
    TestSceneOptions options;
    options.waitForPermission = true;
    std::unique_ptr<TestHost> host = RunHost(options);
    const unsigned long window = host->m_Windows[0].sysWindow;

    ASSERT_TRUE(WaitFor([&]() { return host->App()->frameRendered.load(); }, 20s));
    EXPECT_FALSE(host->IsReady());
    EXPECT_TRUE(PixelNear(CentrePixel(*host), kLoadingColour)) << std::hex << CentrePixel(*host);

    host->App()->allowLoad = true;
    ASSERT_TRUE(WaitFor([&]() { return host->IsReady(); }, 20s));
    ASSERT_TRUE(WaitForFrames(*host, 3));
    EXPECT_TRUE(PixelNear(CentrePixel(*host), options.background)) << std::hex << CentrePixel(*host);
    EXPECT_TRUE(WaitFor([&]() { return host->renderingStarted == 1; }, 5s));
    WaitForFrames(*host, 5);
    EXPECT_EQ(1, host->renderingStarted.load());
    EXPECT_EQ(1, host->loadingFinished.load());

    host.reset();
    EXPECT_FALSE(WindowExists(window));
}

TEST_F(HostLifecycleTest, GpuResourcesMadeOnTheLoadThreadRenderOnTheRenderThread)
{
    TestSceneOptions options;
    options.texturedPlane = true;
    std::unique_ptr<TestHost> host = RunHost(options);
    ASSERT_TRUE(WaitFor([&]() { return host->IsReady(); }, 20s));
    ASSERT_TRUE(WaitForFrames(*host, 3));
    EXPECT_TRUE(PixelNear(CentrePixel(*host), options.planeColour)) << std::hex << CentrePixel(*host);
    EXPECT_NE(std::this_thread::get_id(), host->App()->createSceneThread.load());
}

struct LoadFailureCase
{
    const char* name;
    bool throwInCreateScene;
    const char* logged;
};

void PrintTo(const LoadFailureCase& failureCase, std::ostream* out)
{
    *out << failureCase.name;
}

class HostLoadFailureTest : public HostLifecycleTest, public ::testing::WithParamInterface<LoadFailureCase>
{
};

TEST_P(HostLoadFailureTest, SceneStaysOnItsLoadingScreenAndTheProgramGoesOn)
{
    TestSceneOptions options;
    options.throwInCreateScene = GetParam().throwInCreateScene;
    options.failCreateScene = !GetParam().throwInCreateScene;
    std::unique_ptr<TestHost> host = RunHost(options);

    ASSERT_TRUE(WaitFor([&]() { return m_Log->Contains(GetParam().logged); }, 20s));
    std::this_thread::sleep_for(300ms);
    EXPECT_FALSE(host->IsReady());
    EXPECT_EQ(0, host->loadingFinished.load());
    EXPECT_EQ(0, host->renderingStarted.load());
    EXPECT_TRUE(PixelNear(CentrePixel(*host), kLoadingColour)) << std::hex << CentrePixel(*host);
}

INSTANTIATE_TEST_SUITE_P(Failures, HostLoadFailureTest,
                         ::testing::Values(LoadFailureCase{"EngineException", true, "Scene file is malformed"},
                                           LoadFailureCase{"CreateSceneFalse", false, "m_App->load() failed."}),
                         [](const ::testing::TestParamInfo<LoadFailureCase>& info) { return info.param.name; });

// What the engine does not catch ends the load thread after a crash dump; the
// scene stays on its loading screen and the host still ends cleanly.
TEST_F(HostLifecycleTest, AnUncaughtLoadFailureWritesOneDumpAndEndsOnlyTheLoadThread)
{
    CrashHandlerSlot slot;
    TestSceneOptions options;
    options.throwStandardInCreateScene = true;
    std::unique_ptr<TestHost> host = RunHost(options);
    ASSERT_TRUE(WaitFor([&]() { return slot.dumps == 1; }, 20s));
    std::this_thread::sleep_for(300ms);
    EXPECT_FALSE(host->IsReady());
    EXPECT_TRUE(PixelNear(CentrePixel(*host), kLoadingColour)) << std::hex << CentrePixel(*host);
    host.reset();
    EXPECT_EQ(1, slot.dumps.load());
}

TEST_F(HostLifecycleTest, HostWaitingForItsFirstFrameStopsWithin100ms)
{
    TestSceneOptions options;
    std::unique_ptr<TestHost> host(new TestHost(&m_Settings, options));
    host->holdFirstLoadingFrame = true;
    ASSERT_TRUE(host->Run());
    ASSERT_TRUE(WaitFor([&]() { return host->App()->inLoadingFrame.load(); }, 20s));
    // The load thread waits for the first frame, which the render thread is still drawing.
    EXPECT_FALSE(host->App()->frameRendered);

    host->App()->holdLoadingFrame = false;
    const auto start = std::chrono::steady_clock::now();
    host->StopThreads();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 100ms);
    // Stopped before it began: the load thread never started loading.
    EXPECT_EQ(std::thread::id(), host->App()->createSceneThread.load());
}

// A process that runs a host still ends on a termination signal: the host's
// start of SDL leaves the signals' handling as the process had it (SDL's own
// handlers would turn them into quit events that no one reads).
TEST_F(HostLifecycleTest, TerminationSignalsKeepTheProcesssHandlingWhileAHostRuns)
{
    // A shell may have the process ignore interrupts; a terminate request ends it unless a handler takes it.
    struct sigaction interruptBefore = {};
    sigaction(SIGINT, nullptr, &interruptBefore);
    std::unique_ptr<TestHost> host = RunHost(TestSceneOptions());
    ASSERT_TRUE(WaitFor([&]() { return host->IsReady(); }, 20s));

    struct sigaction terminate = {};
    sigaction(SIGTERM, nullptr, &terminate);
    EXPECT_EQ(SIG_DFL, terminate.sa_handler);
    struct sigaction interrupt = {};
    sigaction(SIGINT, nullptr, &interrupt);
    EXPECT_EQ(interruptBefore.sa_handler, interrupt.sa_handler);
}

TEST_F(HostLifecycleTest, WithoutWallpaperTheSceneLoadsAtOnceAndNothingIsDrawn)
{
    m_Settings.SetInt("OperationMode", 2);
    std::unique_ptr<TestHost> host = RunHost(TestSceneOptions());
    ASSERT_TRUE(WaitFor([&]() { return host->IsReady(); }, 20s));
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(0, host->App()->frames.load());
    EXPECT_FALSE(host->m_Windows[0].active);
    EXPECT_FALSE(host->m_Rendering);
}

TEST_F(HostLifecycleTest, RefusedFramesWaitInsteadOfSpinning)
{
    std::unique_ptr<TestHost> host = RunHost(TestSceneOptions());
    ASSERT_TRUE(WaitFor([&]() { return host->IsReady(); }, 20s));
    ASSERT_TRUE(WaitForFrames(*host, 2));

    std::atomic<int> passes{0};
    WinPowerManager::Instance()->sessionLocked = true;
    std::this_thread::sleep_for(200ms);
    const int framesWhileLocked = host->App()->probe.frames;
    // A repeating timer of period 0 fires once per pass of the render loop.
    host->m_Timers.AddTimer(0.0f, [&passes]() { ++passes; }, true);
    std::this_thread::sleep_for(1s);
    EXPECT_LT(passes.load(), 30);
    // The loop still goes round, however slowly a loaded machine lets it.
    EXPECT_TRUE(WaitFor([&passes]() { return passes > 2; }, 10s));
    EXPECT_EQ(framesWhileLocked, host->App()->probe.frames.load());
    EXPECT_FALSE(host->m_Rendering);

    WinPowerManager::Instance()->sessionLocked = false;
    EXPECT_TRUE(WaitForFrames(*host, 2));
}

TEST_F(HostLifecycleTest, FrameCallsWithoutAWindowAndClockJumpsOnTheRenderPath)
{
    std::unique_ptr<TestHost> host = RunHost(TestSceneOptions());
    ASSERT_TRUE(WaitFor([&]() { return host->IsReady(); }, 20s));
    std::lock_guard<std::recursive_mutex> frame(host->m_FrameMutex);
    TestApplication* app = host->App();

    EXPECT_FALSE(app->selectWindow(0x7FFFFFFF));
    EXPECT_EQ(nullptr, app->currentWindow);
    EXPECT_FALSE(app->renderFrame(true));

    // A frame after a long stop: the clock does not jump.
    CGlobalTimer* clock = CGlobalTimer::getSingletonPtr();
    const double before = clock->total;
    clock->last -= 5.0f;
    app->advanceTime();
    EXPECT_NEAR(before, clock->total, 0.05);
    EXPECT_EQ(0.0f, clock->delta);

    const bool changedBefore = app->windowsChanged;
    app->removeWindow(0x7FFFFFFF);
    EXPECT_TRUE(app->windowsChanged || changedBefore);
    EXPECT_EQ(1u, app->windows.size());
}

TEST_F(HostLifecycleTest, FadeOutRunsToBlackAndBack)
{
    std::unique_ptr<TestHost> host = RunHost(TestSceneOptions());
    ASSERT_TRUE(WaitFor([&]() { return host->IsReady(); }, 20s));
    {
        std::lock_guard<std::recursive_mutex> frame(host->m_FrameMutex);
        host->App()->fadeOut(false);
        EXPECT_TRUE(host->App()->fading);
    }
    // The render thread moves the fade on under the frame lock.
    const auto underFrameLock = [&](auto read) {
        return [&host, read]() {
            std::lock_guard<std::recursive_mutex> frame(host->m_FrameMutex);
            return read();
        };
    };
    ASSERT_TRUE(WaitFor(underFrameLock([&]() { return !host->App()->fading; }), 10s));
    EXPECT_FALSE(underFrameLock([&]() { return host->App()->fadeTarget; })());
    // Black while the fader turns back, then the scene again.
    ASSERT_TRUE(WaitFor(underFrameLock([&]() { return !host->App()->fader->IsAnimating(); }), 10s));
    ASSERT_TRUE(WaitForFrames(*host, 2));
    EXPECT_TRUE(PixelNear(CentrePixel(*host), TestSceneOptions().background)) << std::hex << CentrePixel(*host);
}

TEST_F(HostLifecycleTest, MonitorSelectionBeyondTheDisplaysShowsTheFirst)
{
    m_Settings.SetInt("MonitorSelection", 3);
    std::unique_ptr<TestHost> host = RunHost(TestSceneOptions());
    EXPECT_EQ(2, host->m_MonitorSelection.load());
    EXPECT_TRUE(host->m_Windows[0].active);
}

TEST_F(HostLifecycleTest, TheScriptMemoryLimitComesFromTheSettings)
{
    m_Settings.SetInt("ScriptMemoryLimit", 64);
    std::unique_ptr<TestHost> host = RunHost(TestSceneOptions());
    EXPECT_EQ(size_t{64} << 20, GetScriptMemoryLimit());
    host.reset();
    SetScriptMemoryLimit(0);
    EXPECT_EQ(kDefaultScriptMemoryLimit, GetScriptMemoryLimit());
}

// A start that fails part way, by the engine's exception or a standard one
// (a thread or a device the system refuses), ends with a log line and leaves
// an engine half made: the host tears it down, and the next host starts.
TEST_F(HostLifecycleTest, AFailedStartTearsDownAndTheNextHostRuns)
{
    const struct
    {
        const char* hook;
        bool standard;
        const char* logged;
    } cases[] = {
        {"createSceneManager", true, "Exception: The system cannot start the engine"},
        {"initResourceGroups", false, "The engine cannot start"},
        {"createCamera", true, "Exception: The system cannot start the engine"},
        {"createLoadingScreen", false, "The engine cannot start"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.hook);
        TestSceneOptions broken;
        broken.throwInStart = c.hook;
        broken.throwStandardInStart = c.standard;
        std::unique_ptr<TestHost> host(new TestHost(&m_Settings, broken));
        const size_t mark = m_Log->Lines().size();
        EXPECT_FALSE(host->Run());
        const std::vector<std::string> lines(m_Log->Lines().begin() + mark, m_Log->Lines().end());
        const auto logged = [&lines](const std::string& text) {
            return std::any_of(lines.begin(), lines.end(),
                               [&text](const std::string& line) { return line.find(text) != std::string::npos; });
        };
        EXPECT_TRUE(logged(c.logged));
        EXPECT_TRUE(logged("m_App->init() failed."));
        host.reset();

        std::unique_ptr<TestHost> next = RunHost(TestSceneOptions());
        EXPECT_TRUE(WaitFor([&]() { return next->IsReady(); }, 20s));
    }
}

TEST_F(HostLifecycleTest, LogListenerLeavesTheLogWhenRunFailsEarly)
{
    std::unique_ptr<TestHost> host(new TestHost(&m_Settings));
    EXPECT_TRUE(host->IsReady());
    host->failCreateApplication = true;
    EXPECT_FALSE(host->Run());
    EXPECT_TRUE(m_Log->Contains("CreateApplication failed."));
    host.reset();

    // The log manager outlives the host; its lines no longer reach the host's listener.
    const size_t before = m_Log->Lines().size();
    Ogre::LogManager::getSingleton().logMessage("after the host");
    EXPECT_EQ(before, m_Log->Lines().size());
    delete Ogre::LogManager::getSingletonPtr();
}

// A scene's threads allocate in arenas of their own, and their memory is freed
// when the scene goes: it goes back to the system then, although a large block
// freed earlier in the process would have let the allocator keep it resident.
TEST_F(HostLifecycleTest, MemoryTheScenesThreadsFreedDoesNotStayResident)
{
#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "a sanitizer's own allocator and its shadow memory take the C library's place";
#endif
    constexpr size_t kLargeBlock = 20u << 20;
    void* volatile large = std::malloc(kLargeBlock);
    ASSERT_NE(nullptr, large);
    std::memset(large, 1, kLargeBlock);
    std::free(large);

    std::unique_ptr<TestHost> host(new TestHost(&m_Settings));
    const long before = ResidentKB();
    constexpr size_t kBlocks = 300;
    constexpr size_t kBlock = 100 * 1000;
    std::thread scene([] {
        std::vector<std::unique_ptr<char[]>> blocks;
        for (size_t i = 0; i < kBlocks; ++i)
        {
            blocks.emplace_back(new char[kBlock]);
            std::memset(blocks.back().get(), 1, kBlock);
        }
    });
    scene.join();
    EXPECT_LT(ResidentKB(), before + 8 * 1024) << "the thread freed " << kBlocks * kBlock / 1024 << " KB";
}
