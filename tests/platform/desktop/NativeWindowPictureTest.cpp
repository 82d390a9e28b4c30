#include "DesktopConnection.h"
#include "NativeWindowOps.h"
#include "XTestDisplay.h"

#include <unistd.h>

#include <vector>

namespace
{
class NativeWindowPictureTest : public XTestDisplay
{
protected:
    void SetUp() override
    {
        XTestDisplay::SetUp();
        m_Connection = std::make_unique<DesktopConnection>(ServerName());
        ASSERT_TRUE(m_Connection->IsOpen());
    }

    unsigned long PixelAt(Window window, int x, int y)
    {
        XImage* image = XGetImage(m_Display, window, x, y, 1, 1, AllPlanes, ZPixmap);
        const unsigned long pixel = image ? XGetPixel(image, 0, 0) & 0xFFFFFF : 0xDEADBEEF;
        if (image)
            XDestroyImage(image);
        return pixel;
    }

    std::unique_ptr<DesktopConnection> m_Connection;
};

TEST_F(NativeWindowPictureTest, PictureStaysAsTheWindowBackground)
{
    NativeWindowOps ops(*m_Connection);
    const DesktopWindowId window = ops.Create(0, "Picture");
    ASSERT_NE(0ul, window);
    ops.Place(window, DesktopRect{10, 10, 4, 2});
    // Left half red, right half blue, the lower row green.
    const std::vector<uint32_t> picture = {0xFF0000, 0xFF0000, 0x0000FF, 0x0000FF,
                                           0x00FF00, 0x00FF00, 0x00FF00, 0x00FF00};
    EXPECT_TRUE(ops.SetBackgroundPicture(window, 4, 2, picture.data()));
    ops.Show(window);
    ops.Sync();
    EXPECT_EQ(0xFF0000ul, PixelAt(window, 0, 0));
    EXPECT_EQ(0x0000FFul, PixelAt(window, 3, 0));
    EXPECT_EQ(0x00FF00ul, PixelAt(window, 2, 1));

    // Covered and uncovered: the server repaints it by itself.
    const Window cover = MapWindow(0, 0, 100, 100, 0);
    XDestroyWindow(m_Display, cover);
    XSync(m_Display, False);
    EXPECT_EQ(0x0000FFul, PixelAt(window, 3, 0));

    EXPECT_FALSE(ops.SetBackgroundPicture(0, 4, 2, picture.data()));
    EXPECT_FALSE(ops.SetBackgroundPicture(window, 0, 2, picture.data()));
    ops.Destroy(window);
    EXPECT_FALSE(ops.SetBackgroundPicture(window, 4, 2, picture.data())) << "the window is gone";
}

TEST_F(NativeWindowPictureTest, FocusedWindowProcessIsTheNearestNamedOne)
{
    NativeWindowOps ops(*m_Connection);
    const Window named = MapWindow(0, 0, 200, 200, 4242);
    const Window child = XCreateSimpleWindow(m_Display, named, 0, 0, 50, 50, 0, 0, 0);
    XMapWindow(m_Display, child);
    const Window unnamed = MapWindow(300, 0, 100, 100, 0);
    const DesktopWindowId own = ops.Create(0, "Own");
    ops.Show(own);
    ops.Sync();

    const struct
    {
        Window focus;
        uint32_t process;
    } cases[] = {{named, 4242}, {child, 4242}, {unnamed, 0}, {own, static_cast<uint32_t>(getpid())}};
    for (const auto& c : cases)
    {
        XSetInputFocus(m_Display, c.focus, RevertToParent, CurrentTime);
        XSync(m_Display, False);
        EXPECT_EQ(c.process, ops.FocusedWindowProcess()) << c.focus;
    }
    XSetInputFocus(m_Display, PointerRoot, RevertToParent, CurrentTime);
    XSync(m_Display, False);
    EXPECT_EQ(0u, ops.FocusedWindowProcess());
}
}
