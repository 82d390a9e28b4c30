#pragma once

#include <BaseApplication.h>
#include <MemorySettings.h>
#include <OgreRenderTargetListener.h>
#include <ScreensaverBase.h>
#include <SettingsProvider.h>
#include <WinScreensaverBase.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <sys/types.h>


// What the test application's scene does while it loads.
struct TestSceneOptions
{
    // Background colour of the loaded scene.
    Ogre::ColourValue background{0.8f, 0.2f, 0.6f, 1.0f};
    // Builds a textured plane that fills the view with this colour (GPU
    // resources made on the load thread).
    bool texturedPlane = false;
    Ogre::ColourValue planeColour{0.1f, 0.9f, 0.2f, 1.0f};
    // createScene waits for allowLoad (at most 10 s) before building anything.
    bool waitForPermission = false;
    // createScene raises the engine exception.
    bool throwInCreateScene = false;
    // createScene answers false.
    bool failCreateScene = false;
    // A further folder of the start-up resources (loading-screen pictures, fonts).
    std::string startupFolder;
    // createScene starts the sound manager and plays "beep.wav" of this folder in a loop.
    std::string soundFolder;
};

// One call of a frame hook as the application saw it.
struct HookCall
{
    std::string hook;
    bool firstWindowOfFrame = false;
    const WindowRecord* window = nullptr;
    // The main scene manager's current viewport during the call.
    const Ogre::Viewport* currentViewport = nullptr;
    // Engine time (CGlobalTimer::total) at the call.
    double time = 0.0;
};

// Reads the centre pixel of every frame drawn into a render window, from its
// back buffer before the frame is presented (what the window shows next,
// whatever other windows cover it on the screen).
class PixelProbe : public Ogre::RenderTargetListener
{
public:
    void postRenderTargetUpdate(const Ogre::RenderTargetEvent& event) override;

    // 0xRRGGBB of the last frame.
    std::atomic<uint32_t> pixel{0};
    std::atomic<int> frames{0};
};

class TestApplication : public BaseApplication
{
public:
    explicit TestApplication(const TestSceneOptions& sceneOptions);

    bool createScene() override;
    void preFrameUpdate(bool firstWindowOfFrame, const Ogre::FrameEvent& event) override;
    void frameUpdate(bool firstWindowOfFrame, const Ogre::FrameEvent& event) override;
    void postFrameUpdate(bool firstWindowOfFrame, const Ogre::FrameEvent& event) override;
    void onTimerEvent(int id, const Ogre::FrameEvent& event) override;
    void onMouseDragLeftRelative(float x, float y, float dx, float dy, int i) override;
    bool renderLoadingScreen(bool firstWindowOfFrame) override;
    void onKeyDown(int key) override;
    void onKeyUp(int key) override;

    std::atomic<bool> allowLoad{false};
    // Holds the render thread in its first loading frame until released.
    std::atomic<bool> holdLoadingFrame{false};
    std::atomic<bool> inLoadingFrame{false};
    std::atomic<int> frames{0};
    // The thread that ran createScene; none until it ran.
    std::atomic<std::thread::id> createSceneThread{};
    // The keys the scene received (scan codes).
    std::atomic<int> keyDowns{0};
    std::atomic<int> lastKeyDown{0};
    std::atomic<int> keyUps{0};
    std::atomic<int> lastKeyUp{0};
    PixelProbe probe;

    // The frame hooks' calls (render thread) while recordHooks is set.
    std::atomic<bool> recordHooks{false};
    std::vector<HookCall> HookCalls();
    // The drags that reached onMouseDragLeftRelative, as (x, y, dx, dy).
    std::vector<std::array<float, 4>> relativeDrags;

private:
    void Record(const char* hook, bool firstWindowOfFrame);

    std::mutex m_HookMutex;
    std::vector<HookCall> m_HookCalls;
    void BuildTexturedPlane();
    void WatchCurrentWindow();

    bool m_Watching = false;

    TestSceneOptions m_SceneOptions;
};

// A host with plain top-level windows, for the engine's own tests.
class TestHost : public ScreensaverBase
{
public:
    explicit TestHost(SettingsProvider* settings, const TestSceneOptions& sceneOptions = TestSceneOptions());

    TestApplication* App() { return static_cast<TestApplication*>(m_App); }

    using ScreensaverBase::StopThreads;

    bool failCreateApplication = false;
    // The displays the host finds instead of the X server's.
    std::vector<DisplayInfo> displays;
    // The application holds the render thread in its first loading frame.
    bool holdFirstLoadingFrame = false;
    std::atomic<int> renderingStarted{0};
    std::atomic<int> loadingFinished{0};
    std::atomic<int> policyEvaluations{0};

protected:
    bool CreateApplication() override;
    void OnApplicationInitialized() override {}
    void OnStarted() override {}
    bool EnterWallpaperModeImpl() override { return true; }
    bool EnterScreensaverModeImpl() override { return true; }
    void OnRenderingStarted() override { ++renderingStarted; }
    void OnLoadingFinished() override { ++loadingFinished; }
    void OnPowerPolicyChanged() override { ++policyEvaluations; }
    std::vector<DisplayInfo> GetDisplays() override;

private:
    TestSceneOptions m_SceneOptions;
};

// A desktop host (display windows, cursor, keyboard hook, session lock) with
// the test application; its clock can be set by the test.
class DesktopTestHost : public WinScreensaverBase
{
public:
    explicit DesktopTestHost(SettingsProvider* settings, const TestSceneOptions& sceneOptions = TestSceneOptions());

    TestApplication* App() { return static_cast<TestApplication*>(m_App); }

    using WinScreensaverBase::UpdateOcclusion;

    // 100-ns ticks the host takes as the system clock; 0 = the real clock.
    std::atomic<int64_t> clock{0};
    std::atomic<int> quits{0};
    std::atomic<int> policyEvaluations{0};
    std::atomic<int> wallpaperStateChanges{0};

protected:
    bool CreateApplication() override;
    void OnApplicationInitialized() override {}
    void QuitApplication() override { ++quits; }
    void OnPowerPolicyChanged() override { ++policyEvaluations; }
    void OnWallpaperStateChanged() override { ++wallpaperStateChanges; }
    int64_t ClockNow() const override;

private:
    TestSceneOptions m_SceneOptions;
};

// An X server of the test's own (Xvfb, with RandR), for tests that change the
// monitors: the shared server of parallel tests stays as it is.
class PrivateXServer
{
public:
    PrivateXServer() = default;
    ~PrivateXServer();
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

    // Starts a 1280x720 server on a free display number.
    bool Start();
    // ":N".
    const std::string& Name() const { return m_Name; }

    // Replaces the monitors RandR lists by these rectangles, in this order.
    static bool SetMonitors(const std::string& displayName, const std::vector<DisplayRect>& rects);

private:
    pid_t m_Pid = -1;
    std::string m_Name;
};

// Whether this process runs a test on a private server (see RunOnPrivateServer).
bool OnPrivateServer();
// Runs the current test again in a child process whose $DISPLAY is a private
// server with these monitors; the child's part answers OnPrivateServer() with
// true. A failure of the child fails the test here, with the child's output.
void RunOnPrivateServer(const std::vector<DisplayRect>& monitors);

// Makes a fresh working folder whose "Resources" are the project's resources
// and enters it, as the program's working folder is laid out.
void EnterTestWorkingFolder();

// Waits until the condition holds or the time is up; answers the condition.
bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout);

// Whether the X11 window still exists.
bool WindowExists(unsigned long window);

// Whether the pixel is within tolerance (per channel, 0..255) of the colour.
bool PixelNear(uint32_t pixel, const Ogre::ColourValue& colour, int tolerance = 4);

// Captures the engine's log lines that reach the host's log listener.
class HostLogCapture
{
public:
    // Empties the capture and routes the listener's lines into it.
    static void Start();
    // Routes the listener's lines nowhere again.
    static void Stop();
    // Whether a captured line contains the text.
    static bool Logged(const std::string& text);
    static size_t LineCount();
};
