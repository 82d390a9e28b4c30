#include <CDisplayWindow.h>
#include <CDisplayWindowList.h>
#include <DesktopConnection.h>
#include <NativeWindowOps.h>
#include <WallpaperParent.h>

// gtest before Xlib, whose macros (None, Bool) clash with gtest's names.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// The display windows on the test server ($DISPLAY), checked from a
// connection of the test's own, which also plays the SDL windows (another
// client's windows). Other tests may use the server at the same time: only
// the order of this test's own windows is checked.
class DisplayWindowTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_Display = XOpenDisplay(nullptr);
        ASSERT_NE(m_Display, nullptr);
        ASSERT_TRUE(DesktopConnection::Process().IsOpen());
        m_Root = DefaultRootWindow(m_Display);
    }
    void TearDown() override
    {
        if (m_Display)
            XCloseDisplay(m_Display);
    }

    Window ForeignWindow()
    {
        const Window window = XCreateSimpleWindow(m_Display, m_Root, 0, 0, 320, 200, 0, 0, 0);
        XMapWindow(m_Display, window);
        XSync(m_Display, False);
        return window;
    }

    Window Parent(Window window) { return NativeWindowOps().Parent(window); }

    std::vector<Window> Children(Window window)
    {
        const std::vector<DesktopWindowId> children = NativeWindowOps().Children(window);
        return std::vector<Window>(children.begin(), children.end());
    }

    // Position in the root's stacking order, bottom first; -1 when not a top-level.
    // Whether upper is stacked above lower, from one look at the root's
    // children: tests running beside this one add and remove top-level windows.
    bool StackedAbove(Window upper, Window lower)
    {
        const std::vector<Window> stack = Children(m_Root);
        const auto upperAt = std::find(stack.begin(), stack.end(), upper);
        const auto lowerAt = std::find(stack.begin(), stack.end(), lower);
        return upperAt != stack.end() && lowerAt != stack.end() && upperAt > lowerAt;
    }

    DisplayRect Geometry(Window window)
    {
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(m_Display, window, &attributes))
            return DisplayRect();
        return DisplayRect{attributes.x, attributes.y, attributes.width, attributes.height};
    }

    bool Mapped(Window window)
    {
        XWindowAttributes attributes{};
        return XGetWindowAttributes(m_Display, window, &attributes) && attributes.map_state != IsUnmapped;
    }

    std::string Title(Window window)
    {
        char* name = nullptr;
        std::string title;
        if (XFetchName(m_Display, window, &name) && name)
            title = name;
        if (name)
            XFree(name);
        return title;
    }

    Display* m_Display = nullptr;
    Window m_Root = 0;
};

TEST_F(DisplayWindowTest, WallpaperWindowLivesInTheWallpaperParentBelowOthers)
{
    const Window other = ForeignWindow();
    CDisplayWindow window(true);
    ASSERT_NE(window.m_Container, 0u);
    EXPECT_FALSE(window.m_IsScreensaverWindow);
    // Xvfb runs no window manager: the wallpaper parent is the root.
    EXPECT_EQ(Parent(window.m_Container), WallpaperParent::Process().Find());
    EXPECT_EQ(Parent(window.m_Container), m_Root);
    // On the bare root, a window manager started later must not frame it.
    XWindowAttributes attributes{};
    ASSERT_TRUE(XGetWindowAttributes(m_Display, window.m_Container, &attributes));
    EXPECT_TRUE(attributes.override_redirect);
    EXPECT_EQ(Title(window.m_RenderWindow), "RW");
    EXPECT_EQ(Title(window.m_FadeWindow), "FW");
    EXPECT_EQ(Parent(window.m_RenderWindow), window.m_Container);
    EXPECT_EQ(Parent(window.m_FadeWindow), window.m_Container);
    EXPECT_FALSE(window.m_Visible);
    EXPECT_FALSE(Mapped(window.m_Container));

    window.SetRect(DisplayRect{100, 50, 640, 360});
    EXPECT_EQ(Geometry(window.m_Container), (DisplayRect{100, 50, 640, 360}));
    EXPECT_EQ(Geometry(window.m_RenderWindow), (DisplayRect{0, 0, 640, 360}));
    EXPECT_EQ(Geometry(window.m_FadeWindow), (DisplayRect{0, 0, 640, 360}));
    EXPECT_EQ(window.m_Width, 640);
    EXPECT_EQ(window.m_Height, 360);

    window.Show();
    EXPECT_TRUE(window.m_Visible);
    EXPECT_TRUE(Mapped(window.m_Container));
    EXPECT_TRUE(StackedAbove(other, window.m_Container));

    const Window scene = ForeignWindow();
    window.AdoptChild(scene);
    XSync(m_Display, False);
    EXPECT_EQ(Parent(scene), window.m_RenderWindow);
    EXPECT_EQ(Geometry(scene), (DisplayRect{0, 0, 640, 360}));
    // The fade child directly after (below) the render child.
    EXPECT_EQ(Children(window.m_Container), (std::vector<Window>{window.m_FadeWindow, window.m_RenderWindow}));

    window.SetVisible(false);
    EXPECT_FALSE(Mapped(window.m_Container));
}

TEST_F(DisplayWindowTest, ScreensaverWindowIsTopmostAndFocused)
{
    CDisplayWindow window(false);
    ASSERT_NE(window.m_Container, 0u);
    EXPECT_EQ(Parent(window.m_Container), m_Root);
    XWindowAttributes attributes{};
    ASSERT_TRUE(XGetWindowAttributes(m_Display, window.m_Container, &attributes));
    EXPECT_TRUE(attributes.override_redirect);
    window.SetRect(DisplayRect{0, 0, 1280, 720});
    const Window other = ForeignWindow();

    window.Show();
    EXPECT_TRUE(Mapped(window.m_Container));
    EXPECT_TRUE(StackedAbove(window.m_Container, other));
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(m_Display, &focus, &revert);
    EXPECT_EQ(focus, window.m_Container);
}

TEST_F(DisplayWindowTest, EnsureContainerBringsBackALostContainer)
{
    CDisplayWindow window(true);
    window.SetRect(DisplayRect{20, 30, 400, 300});
    window.Show();
    const unsigned long lost = window.m_Container;
    // Untouched while the container exists.
    window.EnsureContainer();
    EXPECT_EQ(window.m_Container, lost);

    XDestroyWindow(m_Display, lost);
    XSync(m_Display, False);
    window.EnsureContainer();
    ASSERT_NE(window.m_Container, 0u);
    EXPECT_NE(window.m_Container, lost);
    EXPECT_EQ(Geometry(window.m_Container), (DisplayRect{20, 30, 400, 300}));
    EXPECT_TRUE(Mapped(window.m_Container));
    EXPECT_EQ(Parent(window.m_RenderWindow), window.m_Container);
    EXPECT_EQ(Parent(window.m_FadeWindow), window.m_Container);
    EXPECT_EQ(Geometry(window.m_RenderWindow), (DisplayRect{0, 0, 400, 300}));

    // A hidden window comes back hidden.
    window.SetVisible(false);
    XDestroyWindow(m_Display, window.m_Container);
    XSync(m_Display, False);
    window.EnsureContainer();
    EXPECT_FALSE(Mapped(window.m_Container));
    EXPECT_FALSE(window.m_Visible);
}

TEST_F(DisplayWindowTest, DestroyingADisplayWindowLeavesTheHeldWindowAlive)
{
    const Window scene = ForeignWindow();
    {
        CDisplayWindow window(false);
        window.SetRect(DisplayRect{0, 0, 200, 100});
        window.AdoptChild(scene);
        XSync(m_Display, False);
        ASSERT_EQ(Parent(scene), window.m_RenderWindow);
    }
    EXPECT_EQ(Parent(scene), m_Root);
}

TEST_F(DisplayWindowTest, ListMovesHeldWindowsBetweenModes)
{
    CDisplayWindowList list;
    const Window scenes[2] = {ForeignWindow(), ForeignWindow()};
    for (size_t i = 0; i < 2; ++i)
    {
        list.Attach(i, scenes[i]);
        list.entries[i].wallpaperWindow->SetRect(DisplayRect{static_cast<int>(i) * 640, 0, 640, 480});
        list.entries[i].screensaverWindow->SetRect(DisplayRect{static_cast<int>(i) * 640, 0, 640, 480});
        list.SetActive(i, true);
    }
    XSync(m_Display, False);
    ASSERT_EQ(list.entries.size(), 2u);
    for (size_t i = 0; i < 2; ++i)
    {
        EXPECT_EQ(list.entries[i].heldWindow, scenes[i]);
        EXPECT_EQ(Parent(scenes[i]), list.entries[i].wallpaperWindow->m_RenderWindow);
        EXPECT_TRUE(Mapped(list.entries[i].wallpaperWindow->m_Container));
        EXPECT_FALSE(Mapped(list.entries[i].screensaverWindow->m_Container));
    }

    list.SetScreensaverMode(true);
    XSync(m_Display, False);
    for (size_t i = 0; i < 2; ++i)
    {
        EXPECT_EQ(Parent(scenes[i]), list.entries[i].screensaverWindow->m_RenderWindow);
        EXPECT_TRUE(Mapped(list.entries[i].screensaverWindow->m_Container));
        // The wallpaper keeps showing its (now empty) render child.
        EXPECT_TRUE(Mapped(list.entries[i].wallpaperWindow->m_Container));
    }
    EXPECT_EQ(&list.CurrentWindow(1), list.entries[1].screensaverWindow.get());

    // An inactive display in screen-saver mode hides both of its windows.
    list.SetActive(1, false);
    EXPECT_FALSE(Mapped(list.entries[1].screensaverWindow->m_Container));
    EXPECT_FALSE(Mapped(list.entries[1].wallpaperWindow->m_Container));

    list.SetScreensaverMode(false);
    XSync(m_Display, False);
    EXPECT_EQ(Parent(scenes[0]), list.entries[0].wallpaperWindow->m_RenderWindow);
    EXPECT_EQ(Parent(scenes[1]), list.entries[1].wallpaperWindow->m_RenderWindow);
    EXPECT_FALSE(Mapped(list.entries[0].screensaverWindow->m_Container));
    EXPECT_TRUE(Mapped(list.entries[0].wallpaperWindow->m_Container));
    EXPECT_FALSE(Mapped(list.entries[1].wallpaperWindow->m_Container));
}

TEST_F(DisplayWindowTest, ReleasedWindowIsAdoptedAgain)
{
    CDisplayWindowList list;
    const Window scene = ForeignWindow();
    list.Attach(0, scene);
    list.SetActive(0, true);
    XSync(m_Display, False);
    ASSERT_EQ(Parent(scene), list.entries[0].wallpaperWindow->m_RenderWindow);

    list.Release(scene);
    EXPECT_EQ(list.entries[0].heldWindow, 0u);
    EXPECT_EQ(Parent(scene), m_Root);
    EXPECT_FALSE(Mapped(scene));
    // A new window that gets the same id is adopted again.
    list.Attach(0, scene);
    XSync(m_Display, False);
    EXPECT_EQ(Parent(scene), list.entries[0].wallpaperWindow->m_RenderWindow);
}

TEST(WMWindow, OneListPerProcessStartingInWallpaperMode)
{
    CDisplayWindowList* list = CDisplayWindowList::Instance();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(CDisplayWindowList::Instance(), list);
    EXPECT_FALSE(list->m_ScreensaverMode);
}
} // namespace
