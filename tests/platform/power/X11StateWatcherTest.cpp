#include "X11StateWatcher.h"

#include <PrivateXServer.h>

#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include <unistd.h>

using namespace std::chrono_literals;

namespace
{
class X11StateWatcherTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The active window and the displays are server-wide: other tests'
        // programs must not see this test's.
        ASSERT_TRUE(m_Server.Start());
        m_Display = XOpenDisplay(m_Server.Name().c_str());
        ASSERT_NE(nullptr, m_Display);
        std::string reason;
        ASSERT_TRUE(m_Watcher.Start(m_Server.Name(), &reason)) << reason;
    }

    void TearDown() override
    {
        if (m_Display)
            XCloseDisplay(m_Display);
    }

    Window MakeWindow(long pid, bool fullscreen)
    {
        Window window = XCreateSimpleWindow(m_Display, DefaultRootWindow(m_Display), 0, 0, 64, 64, 0, 0, 0);
        if (pid)
            XChangeProperty(m_Display, window, Intern("_NET_WM_PID"), XA_CARDINAL, 32, PropModeReplace,
                            reinterpret_cast<unsigned char*>(&pid), 1);
        Atom states[2] = {Intern("_NET_WM_STATE_ABOVE"), Intern("_NET_WM_STATE_FULLSCREEN")};
        XChangeProperty(m_Display, window, Intern("_NET_WM_STATE"), XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(states), fullscreen ? 2 : 1);
        return window;
    }

    void Activate(Window window)
    {
        XChangeProperty(m_Display, DefaultRootWindow(m_Display), Intern("_NET_ACTIVE_WINDOW"), XA_WINDOW, 32,
                        PropModeReplace, reinterpret_cast<unsigned char*>(&window), 1);
        XSync(m_Display, False);
    }

    Atom Intern(const char* name) { return XInternAtom(m_Display, name, False); }

    PrivateXServer m_Server{"640x480x24"};
    Display* m_Display = nullptr;
    X11StateWatcher m_Watcher;
};
}

TEST_F(X11StateWatcherTest, OnlyAnotherProgramsActiveFullscreenWindowCounts)
{
    EXPECT_FALSE(m_Watcher.IsOtherFullscreenWindowActive());

    const struct
    {
        const char* name;
        long pid;
        bool fullscreen;
        bool counts;
    } cases[] = {
        {"other program, full screen", getpid() + 1, true, true},
        {"other program, windowed", getpid() + 1, false, false},
        {"own window, full screen", getpid(), true, false},
        {"no process id, full screen", 0, true, true},
    };
    for (const auto& item : cases)
    {
        Activate(MakeWindow(item.pid, item.fullscreen));
        EXPECT_EQ(item.counts, m_Watcher.IsOtherFullscreenWindowActive()) << item.name;
    }
}

TEST_F(X11StateWatcherTest, AnActiveWindowThatIsGoneCountsAsNone)
{
    const Window window = MakeWindow(getpid() + 1, true);
    Activate(window);
    ASSERT_TRUE(m_Watcher.IsOtherFullscreenWindowActive());
    XDestroyWindow(m_Display, window);
    XSync(m_Display, False);
    EXPECT_FALSE(m_Watcher.IsOtherFullscreenWindowActive());
}

// Each change of the monitors is reported once, however often it is looked for.
TEST_F(X11StateWatcherTest, ADisplayAddedOrRemovedIsOneChange)
{
    ASSERT_GE(m_Watcher.EventFd(), 0) << "the server has RandR";
    EXPECT_FALSE(m_Watcher.DisplaysChanged(true)) << "as at the start";
    const Atom name = Intern("TEST-1");
    // One request each, so that the watcher never sees half a change.
    XRRMonitorInfo* monitor = XRRAllocateMonitor(m_Display, 0);
    monitor->name = name;
    monitor->x = 0;
    monitor->y = 0;
    monitor->width = 320;
    monitor->height = 480;
    monitor->mwidth = 80;
    monitor->mheight = 120;
    XRRSetMonitor(m_Display, DefaultRootWindow(m_Display), monitor);
    XSync(m_Display, False);
    XFree(monitor);
    EXPECT_TRUE(m_Watcher.DisplaysChanged(true)) << "added";
    EXPECT_FALSE(m_Watcher.DisplaysChanged(true));
    XRRDeleteMonitor(m_Display, DefaultRootWindow(m_Display), name);
    XSync(m_Display, False);
    EXPECT_TRUE(m_Watcher.DisplaysChanged(true)) << "removed";
    EXPECT_FALSE(m_Watcher.DisplaysChanged(true));
    EXPECT_FALSE(m_Watcher.DisplaysChanged(false)) << "nothing to look at";
}

TEST_F(X11StateWatcherTest, WithoutDpmsTheMonitorStateIsUnknown)
{
    // Xvfb has no DPMS: no monitor state is made up.
    EXPECT_FALSE(m_Watcher.IsMonitorOn().has_value());
    EXPECT_FALSE(m_Watcher.IsServerScreensaverOn());
}
