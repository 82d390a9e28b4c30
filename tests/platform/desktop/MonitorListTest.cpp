#include "DesktopConnection.h"
#include "MonitorList.h"
#include "XTestDisplay.h"

namespace
{
using MonitorListTest = XTestDisplay;

TEST_F(MonitorListTest, ListsRandrMonitorsWithNames)
{
    DesktopConnection connection(ServerName());
    ASSERT_TRUE(connection.HasRequiredExtensions());
    MonitorList list(connection);
    std::vector<DesktopMonitor> monitors = list.Query();
    ASSERT_EQ(monitors.size(), 1u);
    EXPECT_EQ(monitors[0].rect, (DesktopRect{0, 0, 2560, 720}));
    // Xvfb's single output, which has no EDID.
    EXPECT_EQ(monitors[0].name, "screen");

    // The output gets an EDID with a monitor name; the monitor without output
    // is named after itself.
    XRRScreenResources* resources = XRRGetScreenResourcesCurrent(m_Display, m_Root);
    std::vector<unsigned char> edid(128, 0);
    const unsigned char header[8] = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
    std::copy(header, header + 8, edid.begin());
    const char name[] = "\0\0\0\xFC\0Lumen 27\n    ";
    std::copy(name, name + 18, edid.begin() + 72);
    XRRChangeOutputProperty(m_Display, resources->outputs[0], XInternAtom(m_Display, "EDID", False), XA_INTEGER, 8,
                            PropModeReplace, edid.data(), 128);
    XRRFreeScreenResources(resources);
    MakeTwoMonitors();

    monitors = list.Query();
    ASSERT_EQ(monitors.size(), 2u);
    const DesktopMonitor& left = monitors[0].rect.x == 0 ? monitors[0] : monitors[1];
    const DesktopMonitor& right = monitors[0].rect.x == 0 ? monitors[1] : monitors[0];
    EXPECT_EQ(left.rect, (DesktopRect{0, 0, 1280, 720}));
    EXPECT_EQ(right.rect, (DesktopRect{1280, 0, 1280, 720}));
    EXPECT_EQ(left.name, "Lumen 27");
    EXPECT_EQ(right.name, "RIGHT");
    EXPECT_NEAR(left.dpi, 96.2f, 0.1f);
    EXPECT_NE(left.handle, right.handle);
    // A handle stays with its monitor.
    EXPECT_EQ(list.Query()[0].handle, monitors[0].handle);
}

TEST(MonitorList, EmptyWithoutDisplay)
{
    DesktopConnection connection(":65000");
    EXPECT_FALSE(connection.IsOpen());
    EXPECT_FALSE(connection.HasRequiredExtensions());
    EXPECT_TRUE(MonitorList(connection).Query().empty());
}
} // namespace
