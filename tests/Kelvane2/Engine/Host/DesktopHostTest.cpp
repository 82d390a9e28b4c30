// The desktop host under Xvfb: where the scene's windows sit in each mode,
// how input ends screen-saver mode, the session lock on the way out, the
// display selection and display changes. Tests that change the RandR
// monitors run on an X server of their own.
#include "HostTestSupport.h"
#include "LogCapture.h"

#include <CDisplayWindowList.h>
#include <CursorVisibility.h>
#include <NativeWindowOps.h>
#include <ScreensaverOnlyProcess.h>
#include <SessionLock.h>
#include <SpeedControl.h>
#include <TestRerun.h>
#include <WallpaperParent.h>
#include <WinPowerManager.h>

#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace
{
// 100-ns ticks.
const int64_t kSecond = 10000000;
const int64_t kModeStart = 1000 * kSecond;

const uint32_t kKeyA = 'a';
const uint32_t kKeySpace = ' ';

// Two displays side by side on the private server.
const std::vector<DisplayRect> kTwoDisplays = {{0, 0, 640, 720}, {640, 0, 640, 720}};

class DesktopHostTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnterTestWorkingFolder();
        m_Log = std::make_unique<LogCapture>(LogCapture::Source::HostRoute);
    }

    void TearDown() override
    {
        m_Log.reset();
        SessionLock::SetLockRequester(nullptr);
        // A host that ended in screen-saver mode leaves the process-wide list in it.
        CDisplayWindowList::Instance()->SetScreensaverMode(false);
    }

    std::unique_ptr<DesktopTestHost> RunHost()
    {
        std::unique_ptr<DesktopTestHost> host(new DesktopTestHost(&m_Settings));
        host->clock = kModeStart - kSecond;
        EXPECT_TRUE(host->Run());
        EXPECT_TRUE(WaitFor([&]() { return host->IsReady(); }, 20s));
        return host;
    }

    // Enters screen-saver mode at kModeStart (GUI thread, as the application does).
    static void EnterScreensaverModeAt(DesktopTestHost& host)
    {
        host.clock = kModeStart;
        host.EnterScreensaverMode();
        ASSERT_TRUE(host.m_ScreensaverMode.load());
    }

    MemorySettings m_Settings;
    NativeWindowOps m_Ops;
    std::unique_ptr<LogCapture> m_Log;
};

// The display window whose render child holds the window, or null.
CDisplayWindow* HoldingDisplayWindow(NativeWindowOps& ops, unsigned long window)
{
    const unsigned long renderChild = ops.Parent(window);
    for (CDisplayWindowEntry& entry : CDisplayWindowList::Instance()->entries)
    {
        for (CDisplayWindow* displayWindow : {entry.wallpaperWindow.get(), entry.screensaverWindow.get()})
        {
            if (displayWindow && displayWindow->m_RenderWindow == renderChild &&
                ops.Parent(renderChild) == displayWindow->m_Container)
                return displayWindow;
        }
    }
    return nullptr;
}

// The position of the window among the mapped children of its parent, from the bottom.
int MappedStackIndex(NativeWindowOps& ops, unsigned long window, int* mappedCount)
{
    int index = -1;
    int mapped = 0;
    for (unsigned long child : ops.Children(ops.Parent(window)))
    {
        if (!ops.IsMapped(child))
            continue;
        if (child == window)
            index = mapped;
        ++mapped;
    }
    if (mappedCount)
        *mappedCount = mapped;
    return index;
}
}

TEST_F(DesktopHostTest, WindowsMoveBetweenWallpaperAndScreensaverContainers)
{
    if (!OnPrivateServer())
        return RunOnPrivateServer(kTwoDisplays);

    // Another program's window, there before the scene: the wallpaper stays below it.
    const unsigned long other = m_Ops.Create(0, "Other program");
    m_Ops.Place(other, DesktopRect{100, 100, 300, 200});
    m_Ops.Show(other);
    m_Ops.Sync();

    std::unique_ptr<DesktopTestHost> host = RunHost();
    ASSERT_EQ(2u, host->m_Windows.size());
    const unsigned long wallpaperParent = WallpaperParent::Process().Find();
    for (size_t i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(i);
        CDisplayWindow* holder = HoldingDisplayWindow(m_Ops, host->m_Windows[i].sysWindow);
        ASSERT_NE(nullptr, holder);
        EXPECT_FALSE(holder->m_IsScreensaverWindow);
        EXPECT_EQ(wallpaperParent, m_Ops.Parent(holder->m_Container));
        EXPECT_TRUE(m_Ops.IsOnScreen(host->m_Windows[i].sysWindow));
        EXPECT_EQ(DesktopRect({kTwoDisplays[i].x, 0, 640, 720}), m_Ops.RootGeometry(holder->m_Container));
        // Below every other mapped window but the other display's wallpaper.
        EXPECT_LE(MappedStackIndex(m_Ops, holder->m_Container, nullptr), 1);
    }
    EXPECT_FALSE(CursorVisibility::Process().IsHidden());

    EnterScreensaverModeAt(*host);
    for (size_t i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(i);
        CDisplayWindow* holder = HoldingDisplayWindow(m_Ops, host->m_Windows[i].sysWindow);
        ASSERT_NE(nullptr, holder);
        EXPECT_TRUE(holder->m_IsScreensaverWindow);
        EXPECT_TRUE(m_Ops.IsOverrideRedirect(holder->m_Container));
        EXPECT_TRUE(m_Ops.IsOnScreen(host->m_Windows[i].sysWindow));
        EXPECT_EQ(DesktopRect({kTwoDisplays[i].x, 0, 640, 720}), m_Ops.RootGeometry(holder->m_Container));
        int mapped = 0;
        // Above everything but the other display's screen-saver window.
        EXPECT_GE(MappedStackIndex(m_Ops, holder->m_Container, &mapped), mapped - 2);
    }
    EXPECT_TRUE(CursorVisibility::Process().IsHidden());
    EXPECT_TRUE(host->m_CursorHidden.load());

    host->clock = kModeStart + 3 * kSecond;
    host->OnKeyDown(kKeyA);
    EXPECT_FALSE(host->m_ScreensaverMode.load());
    for (size_t i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(i);
        CDisplayWindow* holder = HoldingDisplayWindow(m_Ops, host->m_Windows[i].sysWindow);
        ASSERT_NE(nullptr, holder);
        EXPECT_FALSE(holder->m_IsScreensaverWindow);
        EXPECT_TRUE(m_Ops.IsOnScreen(host->m_Windows[i].sysWindow));
        EXPECT_FALSE(m_Ops.IsMapped(CDisplayWindowList::Instance()->entries[i].screensaverWindow->m_Container));
    }
    EXPECT_FALSE(CursorVisibility::Process().IsHidden());

    // The frames go on in the wallpaper windows.
    const int frames = host->App()->frames;
    EXPECT_TRUE(WaitFor([&]() { return host->App()->frames > frames + 2; }, 10s));

    const unsigned long first = host->m_Windows[0].sysWindow;
    host.reset();
    EXPECT_FALSE(WindowExists(first));
    m_Ops.Destroy(other);
}

namespace
{
enum class Input
{
    KeyDown,
    HookKeyDown,
    HookKeyUp,
    MouseMotion,
};

struct InputCase
{
    const char* name;
    Input input;
    uint32_t key;
    // Since screen-saver mode began, in 100-ns ticks.
    int64_t after;
    bool endsMode;
    // The scan code the scene receives, 0 for none.
    int sceneKeyDown;
    int sceneKeyUp;
};

void PrintTo(const InputCase& inputCase, std::ostream* out)
{
    *out << inputCase.name;
}

class ScreensaverInputTest : public DesktopHostTest, public ::testing::WithParamInterface<InputCase>
{
};
}

TEST_P(ScreensaverInputTest, InputEndsTheModeOnlyAfterTheGrace)
{
    const InputCase& c = GetParam();
    std::unique_ptr<DesktopTestHost> host = RunHost();
    EnterScreensaverModeAt(*host);
    host->clock = kModeStart + c.after;

    switch (c.input)
    {
    case Input::KeyDown:
        host->OnKeyDown(c.key);
        break;
    case Input::HookKeyDown:
    case Input::HookKeyUp:
    {
        // The keyboard hook hears keys on its reader thread; the GUI thread hands them on.
        RawKeyEvent event;
        event.keyCode = c.key;
        event.pressed = c.input == Input::HookKeyDown;
        RawKeyListener& hook = *host;
        std::thread reader([&]() { hook.OnRawKey(event); });
        reader.join();
        host->PumpKeyboardHook();
        break;
    }
    case Input::MouseMotion:
        host->OnMouseMotion(10, 10, 3, 0);
        break;
    }

    EXPECT_EQ(!c.endsMode, host->m_ScreensaverMode.load());
    EXPECT_EQ(c.sceneKeyDown != 0 ? 1 : 0, host->App()->keyDowns.load());
    if (c.sceneKeyDown)
    {
        EXPECT_EQ(c.sceneKeyDown, host->App()->lastKeyDown.load());
    }
    EXPECT_EQ(c.sceneKeyUp != 0 ? 1 : 0, host->App()->keyUps.load());
    if (c.sceneKeyUp)
    {
        EXPECT_EQ(c.sceneKeyUp, host->App()->lastKeyUp.load());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Timing, ScreensaverInputTest,
    ::testing::Values(InputCase{"KeyAt2_9sDropped", Input::KeyDown, kKeyA, 29000000, false, 0, 0},
                      InputCase{"KeyAt3sEnds", Input::KeyDown, kKeyA, 30000000, true, 0, 0},
                      InputCase{"SpaceReachesScene", Input::KeyDown, kKeySpace, 50000000, false, 57, 0},
                      InputCase{"HookKeyAt2_9sDropped", Input::HookKeyDown, kKeyA, 29000000, false, 0, 0},
                      InputCase{"HookKeyAt3sEnds", Input::HookKeyDown, kKeyA, 30000000, true, 0, 0},
                      InputCase{"HookSpaceReachesScene", Input::HookKeyDown, kKeySpace, 50000000, false, 57, 0},
                      InputCase{"HookSpaceUpAfterGraceEnds", Input::HookKeyUp, kKeySpace, 50000000, true, 0, 57},
                      InputCase{"MotionAt2_9sDropped", Input::MouseMotion, 0, 29000000, false, 0, 0},
                      InputCase{"MotionAt3sEnds", Input::MouseMotion, 0, 30000000, true, 0, 0}),
    [](const ::testing::TestParamInfo<InputCase>& info) { return info.param.name; });

TEST_F(DesktopHostTest, KeysOutsideScreensaverModeReachTheScene)
{
    std::unique_ptr<DesktopTestHost> host = RunHost();
    host->OnKeyDown(kKeyA);
    EXPECT_EQ(1, host->App()->keyDowns.load());
    EXPECT_EQ(30, host->App()->lastKeyDown.load());
}

namespace
{
struct LockCase
{
    const char* name;
    // The session's locker answers.
    bool lockerWorks;
    // The session got locked while the scene was on screen.
    bool lockedMeanwhile;
    int expectedRequests;
    bool logsFailure;
};

void PrintTo(const LockCase& lockCase, std::ostream* out)
{
    *out << lockCase.name;
}

class SessionLockTest : public DesktopHostTest, public ::testing::WithParamInterface<LockCase>
{
protected:
    void TearDown() override
    {
        DesktopHostTest::TearDown();
        WinPowerManager::Instance()->sessionLocked = false;
    }
};
}

TEST_P(SessionLockTest, LeavingLocksTheSessionWhenAskedAndAlwaysEndsTheMode)
{
    const LockCase& c = GetParam();
    std::atomic<int> requests{0};
    SessionLock::SetLockRequester([&](std::string* reason) {
        ++requests;
        if (!c.lockerWorks && reason)
            *reason = "no locker on the bus";
        return c.lockerWorks;
    });
    m_Settings.SetBool("RequirePassword", true);
    std::unique_ptr<DesktopTestHost> host = RunHost();
    EnterScreensaverModeAt(*host);
    if (c.lockedMeanwhile)
    {
        WinPowerManager* power = WinPowerManager::Instance();
        power->sessionLocked = true;
        power->onSessionLock();
    }

    host->clock = kModeStart + 3 * kSecond;
    host->OnKeyDown(kKeyA);

    EXPECT_FALSE(host->m_ScreensaverMode.load());
    EXPECT_EQ(c.expectedRequests, requests.load());
    EXPECT_EQ(c.logsFailure, m_Log->Contains("Could not lock the session: no locker on the bus"));
    EXPECT_TRUE(m_Log->Contains("Exiting screensaver mode."));
}

INSTANTIATE_TEST_SUITE_P(Locker, SessionLockTest,
                         ::testing::Values(LockCase{"Works", true, false, 1, false},
                                           LockCase{"Fails", false, false, 1, true},
                                           LockCase{"AlreadyLocked", true, true, 0, false}),
                         [](const ::testing::TestParamInfo<LockCase>& info) { return info.param.name; });

TEST_F(DesktopHostTest, NoLockWithoutRequirePassword)
{
    std::atomic<int> requests{0};
    SessionLock::SetLockRequester([&](std::string*) {
        ++requests;
        return true;
    });
    std::unique_ptr<DesktopTestHost> host = RunHost();
    EnterScreensaverModeAt(*host);
    host->clock = kModeStart + 3 * kSecond;
    host->OnKeyDown(kKeyA);
    EXPECT_FALSE(host->m_ScreensaverMode.load());
    EXPECT_EQ(0, requests.load());
}

TEST_F(DesktopHostTest, SessionLockCallbackNeverReachesADestroyedHost)
{
    std::unique_ptr<DesktopTestHost> first = RunHost();
    EnterScreensaverModeAt(*first);
    ASSERT_TRUE(static_cast<bool>(WinPowerManager::Instance()->onSessionLock));
    first.reset();

    // The callback outlives its host: a lock now must reach nobody.
    WinPowerManager::Instance()->onSessionLock();

    std::unique_ptr<DesktopTestHost> second = RunHost();
    WinPowerManager::Instance()->onSessionLock();
    EXPECT_FALSE(second->m_WorkstationLocked.load());
    EnterScreensaverModeAt(*second);
    EXPECT_FALSE(second->m_WorkstationLocked.load());
    WinPowerManager::Instance()->onSessionLock();
    EXPECT_TRUE(second->m_WorkstationLocked.load());
}

namespace
{
struct SelectionCase
{
    const char* name;
    int selection;
    bool firstShown;
    bool secondShown;
};

void PrintTo(const SelectionCase& selectionCase, std::ostream* out)
{
    *out << selectionCase.name;
}

class MonitorSelectionTest : public DesktopHostTest, public ::testing::WithParamInterface<SelectionCase>
{
};
}

TEST_P(MonitorSelectionTest, SelectedDisplaysShowTheScene)
{
    if (!OnPrivateServer())
        return RunOnPrivateServer(kTwoDisplays);

    const SelectionCase& c = GetParam();
    std::unique_ptr<DesktopTestHost> host = RunHost();
    ASSERT_EQ(2u, host->m_Windows.size());
    m_Settings.Change("MonitorSelection", c.selection);
    EXPECT_EQ(c.selection, host->m_MonitorSelection.load());

    const bool shown[2] = {c.firstShown, c.secondShown};
    CDisplayWindowList* list = CDisplayWindowList::Instance();
    for (size_t i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(shown[i], host->m_Windows[i].active);
        EXPECT_EQ(shown[i], m_Ops.IsOnScreen(host->m_Windows[i].sysWindow));
        EXPECT_EQ(shown[i], m_Ops.IsMapped(list->entries[i].wallpaperWindow->m_Container));
    }

    // In screen-saver mode every display shows the scene or black; the
    // scene is drawn only into the selected one.
    EnterScreensaverModeAt(*host);
    for (size_t i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_TRUE(host->m_Windows[i].active);
        EXPECT_TRUE(m_Ops.IsOnScreen(host->m_Windows[i].sysWindow));
    }
    const int frames = host->App()->frames;
    EXPECT_TRUE(WaitFor([&]() { return host->App()->frames > frames + 2; }, 10s));
}

INSTANTIATE_TEST_SUITE_P(Selections, MonitorSelectionTest,
                         ::testing::Values(SelectionCase{"OneSpan", 0, true, true},
                                           SelectionCase{"EachWhole", 1, true, true},
                                           SelectionCase{"FirstOnly", 2, true, false},
                                           SelectionCase{"SecondOnly", 3, false, true}),
                         [](const ::testing::TestParamInfo<SelectionCase>& info) { return info.param.name; });

TEST_F(DesktopHostTest, DisplayRemovedAndAddedRebuildsTheWindows)
{
    if (!OnPrivateServer())
        return RunOnPrivateServer(kTwoDisplays);

    std::unique_ptr<DesktopTestHost> host = RunHost();
    ASSERT_EQ(2u, host->m_Windows.size());
    const unsigned long kept = host->m_Windows[0].sysWindow;
    const unsigned long removed = host->m_Windows[1].sysWindow;
    CDisplayWindowList* list = CDisplayWindowList::Instance();

    // The power manager's thread passes display changes on.
    auto displaysChanged = [&]() {
        std::thread powerThread([&]() { host->UpdateWindowsNoDelay(); });
        powerThread.join();
    };
    auto framesGoOn = [&]() {
        const int frames = host->App()->frames;
        return WaitFor([&]() { return host->App()->frames > frames + 2; }, 10s);
    };

    ASSERT_TRUE(SetPrivateServerMonitors(std::getenv("DISPLAY"), {kTwoDisplays[0]}));
    displaysChanged();
    ASSERT_EQ(1u, host->m_Windows.size());
    EXPECT_EQ(kept, host->m_Windows[0].sysWindow);
    EXPECT_FALSE(WindowExists(removed));
    EXPECT_EQ(1u, host->App()->windows.size());
    EXPECT_FALSE(m_Ops.IsMapped(list->entries[1].wallpaperWindow->m_Container));
    EXPECT_TRUE(framesGoOn());

    ASSERT_TRUE(SetPrivateServerMonitors(std::getenv("DISPLAY"), kTwoDisplays));
    displaysChanged();
    ASSERT_EQ(2u, host->m_Windows.size());
    EXPECT_EQ(kept, host->m_Windows[0].sysWindow);
    const unsigned long added = host->m_Windows[1].sysWindow;
    EXPECT_TRUE(WindowExists(added));
    EXPECT_EQ(2u, host->App()->windows.size());
    CDisplayWindow* holder = HoldingDisplayWindow(m_Ops, added);
    ASSERT_NE(nullptr, holder);
    EXPECT_EQ(DesktopRect({640, 0, 640, 720}), m_Ops.RootGeometry(holder->m_Container));
    EXPECT_TRUE(m_Ops.IsOnScreen(added));
    EXPECT_TRUE(framesGoOn());

    host.reset();
    EXPECT_FALSE(WindowExists(kept));
    EXPECT_FALSE(WindowExists(added));
}

TEST_F(DesktopHostTest, CoveredFractionCountsOtherProgramsWindowsOnce)
{
    if (!OnPrivateServer())
        return RunOnPrivateServer(kTwoDisplays);

    std::unique_ptr<DesktopTestHost> host = RunHost();
    // Windows of another program: made over a connection of their own, without this process's id.
    Display* other = XOpenDisplay(nullptr);
    ASSERT_NE(nullptr, other);
    auto makeWindow = [&](int x, int width, bool map) {
        const Window window = XCreateSimpleWindow(other, DefaultRootWindow(other), x, 0, width, 720, 0, 0, 0);
        if (map)
            XMapWindow(other, window);
        return window;
    };
    makeWindow(0, 640, true);
    // Overlaps the first one: counted once.
    makeWindow(320, 320, true);
    // Not shown.
    makeWindow(640, 640, false);
    XSync(other, False);
    // This program's own window over the second display.
    const unsigned long own = m_Ops.Create(0, "Own window");
    m_Ops.Place(own, DesktopRect{640, 0, 640, 720});
    m_Ops.Show(own);
    m_Ops.Sync();

    host->UpdateOcclusion();
    EXPECT_FLOAT_EQ(0.5f, host->m_CoveredFraction.load());
    ASSERT_NE(nullptr, SpeedControl::getSingletonPtr());
    EXPECT_FLOAT_EQ(0.5f, SpeedControl::getSingletonPtr()->Coverage.load());

    // Only the selected display counts with one display selected.
    m_Settings.Change("MonitorSelection", 3);
    host->UpdateOcclusion();
    EXPECT_FLOAT_EQ(0.0f, host->m_CoveredFraction.load());

    m_Ops.Destroy(own);
    XCloseDisplay(other);
}

// The render thread keeps the engine's context between frames and evaluates
// the power policy on its timers (the occlusion test every second), and the
// host's answer takes the frame. The GUI thread takes the frame and then the
// engine when it reads the windows' pictures before a scene change.
TEST_F(DesktopHostTest, APowerEvaluationOnTheRenderThreadLetsTheGuiThreadHoldingTheFrameTakeTheEngine)
{
    std::unique_ptr<DesktopTestHost> host = RunHost();
    const int frames = host->App()->frames;
    ASSERT_TRUE(WaitFor([&]() { return host->App()->frames > frames + 2; }, 20s));

    std::atomic<bool> evaluating{false};
    std::atomic<bool> frameHeld{false};
    host->m_Timers.AddTimer(
        0.0f,
        [&]() {
            evaluating = true;
            WaitFor([&]() { return frameHeld.load(); }, 20s);
            host->PowerSourceChanged();
        },
        false);
    std::vector<WindowDescription> descriptions;
    std::atomic<bool> read{false};
    std::thread gui([&]() {
        WaitFor([&]() { return evaluating.load(); }, 20s);
        std::lock_guard<std::recursive_mutex> frame(host->m_FrameMutex);
        frameHeld = true;
        host->GetWindowDescriptions(descriptions);
        read = true;
    });
    if (!WaitFor([&]() { return read.load(); }, 30s))
    {
        // The two threads wait for each other for good: nothing can end them.
        ADD_FAILURE() << "the GUI thread never got the engine";
        std::fflush(nullptr);
        std::_Exit(1);
    }
    gui.join();
    ASSERT_FALSE(descriptions.empty());
    EXPECT_FALSE(descriptions[0].snapshotPixels.empty());
    const int later = host->App()->frames;
    EXPECT_TRUE(WaitFor([&]() { return host->App()->frames > later + 2; }, 20s));
}

TEST_F(DesktopHostTest, SessionUnlockFindsTheWallpaperParentAgain)
{
    std::unique_ptr<DesktopTestHost> host = RunHost();
    WinPowerManager* power = WinPowerManager::Instance();
    const unsigned long parent = WallpaperParent::Process().Cached();
    ASSERT_NE(0u, parent);

    power->onDesktopLock();
    EXPECT_EQ(0u, WallpaperParent::Process().Cached());

    power->onDesktopUnlock();
    EXPECT_EQ(parent, WallpaperParent::Process().Cached());
    CDisplayWindow& wallpaper = *CDisplayWindowList::Instance()->entries[0].wallpaperWindow;
    EXPECT_EQ(parent, m_Ops.Parent(wallpaper.m_Container));
    EXPECT_TRUE(m_Ops.IsOnScreen(host->m_Windows[0].sysWindow));
}

TEST_F(DesktopHostTest, ScreensaverOnlyProcessQuitsInsteadOfShowingTheWallpaper)
{
    std::unique_ptr<DesktopTestHost> host = RunHost();
    EnterScreensaverModeAt(*host);
    ScreensaverOnlyProcess = true;
    host->clock = kModeStart + 3 * kSecond;
    host->OnKeyDown(kKeyA);
    ScreensaverOnlyProcess = false;
    EXPECT_EQ(1, host->quits.load());
    EXPECT_TRUE(host->m_ScreensaverMode.load());
}

// At exit the desktop's objects go before the power manager's thread has
// ended: by then its callbacks may no longer reach them. A probe made after
// the power manager and before the desktop's objects goes right after those:
// it fails the process when a callback is still installed.
TEST_F(DesktopHostTest, TheDesktopCallbacksAreTakenBackBeforeTheDesktopObjectsGoAtExit)
{
    if (TestRerun::InANewProcess())
        return;
    struct ExitProbe
    {
        ~ExitProbe()
        {
            WinPowerManager* power = WinPowerManager::Instance();
            if (power->onDesktopLock || power->onDesktopUnlock || power->onDesktopDisplayChange)
            {
                std::fputs("a desktop callback outlived the desktop objects\n", stderr);
                std::_Exit(3);
            }
        }
    };
    WinPowerManager::Instance();
    static ExitProbe probe;
    RunHost().reset();
    EXPECT_TRUE(WinPowerManager::Instance()->onDesktopDisplayChange) << "the host installed them";
}
