#include "DesktopConnection.h"
#include "MonitorList.h"
#include "NativeWindowOps.h"
#include "OcclusionWalk.h"
#include "UnionArea.h"
#include "XTestDisplay.h"

#include "ForeignWindows.h"

namespace
{
// The covered fraction as the host works it out: the covering windows cut to
// the displays, the union of those parts over the union of the displays.
class OcclusionWalkTest : public XTestDisplay
{
protected:
    void SetUp() override
    {
        XTestDisplay::SetUp();
        MakeTwoMonitors();
        m_Connection = std::make_unique<DesktopConnection>(ServerName());
    }

    float CoveredFraction()
    {
        std::vector<DesktopRect> displays;
        for (const DesktopMonitor& monitor : MonitorList(*m_Connection).Query())
            displays.push_back(monitor.rect);
        std::vector<DesktopRect> covered;
        for (const DesktopRect& window : OcclusionWalk(*m_Connection).CoveringWindows(getpid()))
        {
            for (const DesktopRect& display : displays)
            {
                const DesktopRect part = IntersectRects(window, display);
                if (!part.IsEmpty())
                    covered.push_back(part);
            }
        }
        return UnionArea(covered) / std::max(UnionArea(displays), 1.0f);
    }

    std::unique_ptr<DesktopConnection> m_Connection;
};

TEST_F(OcclusionWalkTest, AnotherProgramOverOneOfTwoDisplaysGivesHalf)
{
    EXPECT_FLOAT_EQ(CoveredFraction(), 0.0f);
    ForeignWindows other(ServerName(), {{{1280, 0, 1280, 720}}});
    ASSERT_EQ(other.Windows().size(), 1u);
    EXPECT_EQ(OcclusionWalk(*m_Connection).CoveringWindows(getpid()),
              (std::vector<DesktopRect>{{1280, 0, 1280, 720}}));
    EXPECT_FLOAT_EQ(CoveredFraction(), 0.5f);
}

TEST_F(OcclusionWalkTest, OverlapsCountOnceAndOffScreenPartsNot)
{
    ForeignWindows other(ServerName(), {{{1280, 0, 800, 720}}, {{1680, 0, 880, 720}}, {{2000, 100, 1000, 400}}});
    ASSERT_EQ(other.Windows().size(), 3u);
    EXPECT_FLOAT_EQ(CoveredFraction(), 0.5f);
}

TEST_F(OcclusionWalkTest, HiddenUnmappedOwnAndSpecialWindowsNeverCount)
{
    ForeignWindows other(ServerName(), {{{0, 0, 1280, 720}, false},
                                        {{0, 0, 1280, 720}},
                                        {{0, 0, 1280, 720}, true, true},
                                        {{0, 0, 2560, 720}},
                                        {{0, 0, 2560, 40}}});
    ASSERT_EQ(other.Windows().size(), 5u);
    // Minimised, a desktop window and a panel.
    SetAtoms(other.Windows()[1], "_NET_WM_STATE", {"_NET_WM_STATE_HIDDEN"});
    SetAtoms(other.Windows()[3], "_NET_WM_WINDOW_TYPE", {"_NET_WM_WINDOW_TYPE_DESKTOP"});
    SetAtoms(other.Windows()[4], "_NET_WM_WINDOW_TYPE", {"_NET_WM_WINDOW_TYPE_DOCK"});
    // A window of this process, through the layer (which gives it our pid).
    NativeWindowOps ops(*m_Connection);
    const DesktopWindowId own = ops.Create(0, "own");
    ops.Place(own, {1280, 0, 1280, 720});
    ops.Show(own);
    ops.Sync();
    EXPECT_TRUE(OcclusionWalk(*m_Connection).CoveringWindows(getpid()).empty());
    EXPECT_FLOAT_EQ(CoveredFraction(), 0.0f);

    // The same window counts for anyone else.
    EXPECT_EQ(OcclusionWalk(*m_Connection).CoveringWindows(getpid() + 1).size(), 1u);
    // A vanished window is no error: the walk skips what it cannot read.
    XDestroyWindow(m_Display, own);
    XSync(m_Display, False);
    EXPECT_TRUE(OcclusionWalk(*m_Connection).CoveringWindows(getpid() + 1).empty());
}

TEST_F(OcclusionWalkTest, StackingListAndFrameExtentsOfAWindowManager)
{
    ForeignWindows other(ServerName(), {{{100, 100, 400, 300}}, {{1280, 0, 1280, 720}}});
    ASSERT_EQ(other.Windows().size(), 2u);
    // Only the listed client counts; its frame adds left 10, right 10, top 30, bottom 10.
    const long listed[] = {static_cast<long>(other.Windows()[0])};
    XChangeProperty(m_Display, m_Root, XInternAtom(m_Display, "_NET_CLIENT_LIST_STACKING", False), XA_WINDOW, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(listed), 1);
    SetCardinals(other.Windows()[0], "_NET_FRAME_EXTENTS", {10, 10, 30, 10});
    EXPECT_EQ(OcclusionWalk(*m_Connection).CoveringWindows(getpid()),
              (std::vector<DesktopRect>{{90, 70, 420, 340}}));
}
} // namespace
