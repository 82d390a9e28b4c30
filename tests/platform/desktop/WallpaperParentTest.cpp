#include "DesktopConnection.h"
#include "NativeWindowOps.h"
#include "WallpaperParent.h"
#include "XTestDisplay.h"

#include "ForeignWindows.h"

#include <algorithm>

namespace
{
class WallpaperParentTest : public XTestDisplay
{
protected:
    void SetUp() override
    {
        XTestDisplay::SetUp();
        m_Connection = std::make_unique<DesktopConnection>(ServerName());
    }

    // What a running window manager announces on the root and on its own window.
    void AnnounceWindowManager(bool selfReference)
    {
        const Window check = MapWindow(0, 0, 1, 1, 0, false);
        const Atom atom = XInternAtom(m_Display, "_NET_SUPPORTING_WM_CHECK", False);
        XChangeProperty(m_Display, m_Root, atom, XA_WINDOW, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&check), 1);
        if (selfReference)
            XChangeProperty(m_Display, check, atom, XA_WINDOW, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(&check), 1);
        XSync(m_Display, False);
    }

    std::vector<Atom> Atoms(Window window, const char* property)
    {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        std::vector<Atom> atoms;
        if (XGetWindowProperty(m_Display, window, XInternAtom(m_Display, property, False), 0, 64, False, XA_ATOM,
                               &type, &format, &count, &after, &data) == Success &&
            data)
            atoms.assign(reinterpret_cast<Atom*>(data), reinterpret_cast<Atom*>(data) + count);
        if (data)
            XFree(data);
        return atoms;
    }

    std::unique_ptr<DesktopConnection> m_Connection;
};

TEST_F(WallpaperParentTest, RootWithoutWindowManager)
{
    WallpaperParent parent(*m_Connection);
    EXPECT_EQ(parent.Cached(), 0u);
    EXPECT_EQ(parent.Find(), m_Root);
    EXPECT_TRUE(parent.IsRoot());
    EXPECT_EQ(parent.VirtualScreen(), (DesktopRect{0, 0, 2560, 720}));
    // A root property left by a window manager that is gone does not count.
    AnnounceWindowManager(false);
    parent.Forget();
    EXPECT_EQ(parent.Find(), m_Root);
}

TEST_F(WallpaperParentTest, DesktopWindowBelowAllWhereAWindowManagerRuns)
{
    const Window other = MapWindow(10, 10, 200, 100, 0);
    AnnounceWindowManager(true);
    DesktopWindowId desktop = 0;
    {
        WallpaperParent parent(*m_Connection);
        desktop = parent.Find();
        ASSERT_NE(desktop, 0u);
        EXPECT_NE(desktop, m_Root);
        EXPECT_FALSE(parent.IsRoot());
        EXPECT_EQ(Atoms(desktop, "_NET_WM_WINDOW_TYPE"),
                  (std::vector<Atom>{XInternAtom(m_Display, "_NET_WM_WINDOW_TYPE_DESKTOP", False)}));
        const std::vector<Atom> states = Atoms(desktop, "_NET_WM_STATE");
        EXPECT_NE(std::find(states.begin(), states.end(), XInternAtom(m_Display, "_NET_WM_STATE_BELOW", False)),
                  states.end());
        XWindowAttributes attributes;
        ASSERT_TRUE(XGetWindowAttributes(m_Display, desktop, &attributes));
        EXPECT_EQ(attributes.map_state, IsViewable);
        EXPECT_EQ((DesktopRect{attributes.x, attributes.y, attributes.width, attributes.height}),
                  (DesktopRect{0, 0, 2560, 720}));
        // Below the window that was there first.
        const std::vector<Window> stack = Children(m_Root);
        const auto desktopAt = std::find(stack.begin(), stack.end(), desktop);
        const auto otherAt = std::find(stack.begin(), stack.end(), other);
        ASSERT_NE(desktopAt, stack.end());
        EXPECT_LT(desktopAt, otherAt);
        // Forgetting (session lock) finds the same window again.
        parent.Forget();
        EXPECT_EQ(parent.Find(), desktop);
    }
    const std::vector<Window> stack = Children(m_Root);
    EXPECT_EQ(std::find(stack.begin(), stack.end(), desktop), stack.end());
}

// The desktop is asked to repaint: the root gets its exposure; a cached
// desktop window destroyed meanwhile costs an error the connection keeps.
TEST_F(WallpaperParentTest, RefreshExposesTheDesktopAndSurvivesItsWindowGone)
{
    XSelectInput(m_Display, m_Root, ExposureMask);
    XSync(m_Display, False);
    WallpaperParent root(*m_Connection);
    ASSERT_EQ(root.Find(), m_Root);
    root.Refresh();
    XEvent event;
    XIfEvent(m_Display, &event, [](Display*, XEvent* e, XPointer) -> Bool { return e->type == Expose; }, nullptr);
    EXPECT_EQ(event.xexpose.window, m_Root);

    AnnounceWindowManager(true);
    WallpaperParent parent(*m_Connection);
    const DesktopWindowId desktop = parent.Find();
    ASSERT_NE(desktop, m_Root);
    XDestroyWindow(m_Display, desktop);
    XSync(m_Display, False);
    parent.Refresh();
    EXPECT_EQ(parent.VirtualScreen(), (DesktopRect{0, 0, 2560, 720}));
}

TEST(WallpaperParent, NoneWithoutDisplay)
{
    DesktopConnection closed(":65001");
    WallpaperParent parent(closed);
    EXPECT_EQ(parent.Find(), 0u);
    EXPECT_FALSE(parent.IsRoot());
    NativeWindowOps ops(closed);
    EXPECT_EQ(ops.Create(0, "RW"), 0u);
    EXPECT_FALSE(ops.Show(1234));
}

using NativeWindowOpsTest = WallpaperParentTest;

TEST_F(NativeWindowOpsTest, ReparentsAnotherClientsWindowAndSurvivesItsEnd)
{
    NativeWindowOps ops(*m_Connection);
    const DesktopWindowId container = ops.Create(0, "container", NativeWindowOptions{true, false});
    ASSERT_NE(container, 0u);
    EXPECT_TRUE(ops.IsOverrideRedirect(container));
    EXPECT_EQ(ops.Title(container), "container");
    ops.Place(container, {100, 50, 640, 480});
    ops.Show(container);
    DesktopWindowId foreignId = 0;
    {
        ForeignWindows other(ServerName(), {{{0, 0, 300, 200}}});
        ASSERT_EQ(other.Windows().size(), 1u);
        foreignId = other.Windows()[0];
        EXPECT_TRUE(ops.Reparent(foreignId, container));
        EXPECT_TRUE(ops.Place(foreignId, {0, 0, 640, 480}));
        EXPECT_EQ(ops.Parent(foreignId), container);
        EXPECT_EQ(ops.Geometry(foreignId), (DesktopRect{0, 0, 640, 480}));
        EXPECT_EQ(ops.RootGeometry(foreignId), (DesktopRect{100, 50, 640, 480}));
        EXPECT_TRUE(ops.IsOnScreen(foreignId));
    }
    // The other program ended and took its window along: calls fail, nothing crashes.
    EXPECT_FALSE(ops.Exists(foreignId));
    EXPECT_FALSE(ops.Reparent(foreignId, container));
    EXPECT_FALSE(ops.Place(foreignId, {0, 0, 10, 10}));
    EXPECT_EQ(ops.Geometry(foreignId), DesktopRect());
    EXPECT_TRUE(ops.Exists(container));
}

TEST_F(NativeWindowOpsTest, StackingAndOpacity)
{
    NativeWindowOps ops(*m_Connection);
    const DesktopWindowId parent = ops.Create(0, "parent");
    const DesktopWindowId first = ops.Create(parent, "first");
    const DesktopWindowId second = ops.Create(parent, "second", NativeWindowOptions{false, true});
    ASSERT_NE(second, 0u);
    EXPECT_EQ(ops.Children(parent), (std::vector<DesktopWindowId>{first, second}));
    EXPECT_TRUE(ops.StackBelow(second, first));
    EXPECT_EQ(ops.Children(parent), (std::vector<DesktopWindowId>{second, first}));
    EXPECT_TRUE(ops.Raise(second));
    EXPECT_EQ(ops.Children(parent), (std::vector<DesktopWindowId>{first, second}));
    EXPECT_TRUE(ops.Lower(second));
    EXPECT_EQ(ops.Children(parent), (std::vector<DesktopWindowId>{second, first}));

    EXPECT_TRUE(ops.SetOpacity(second, 0.5f));
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const Atom opacity = XInternAtom(m_Display, "_NET_WM_WINDOW_OPACITY", False);
    ASSERT_EQ(XGetWindowProperty(m_Display, second, opacity, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                                 &after, &data),
              Success);
    ASSERT_EQ(count, 1u);
    EXPECT_NEAR(static_cast<double>(*reinterpret_cast<unsigned long*>(data)) / 0xFFFFFFFFu, 0.5, 0.001);
    XFree(data);
    EXPECT_TRUE(ops.SetOpacity(second, 1.0f));
    data = nullptr;
    XGetWindowProperty(m_Display, second, opacity, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data);
    EXPECT_EQ(type, 0u);
    if (data)
        XFree(data);
}
} // namespace
