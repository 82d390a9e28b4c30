// The fade of a fader window, its picture, and its window on the desktop.
#include "Lumerant/TestSupport/LumerantTestApp.h"

#include <FaderPicture.h>
#include <FaderWindow.h>
#include <HostTestTools.h>
#include <Win32FaderWindow.h>

#include <CDisplayWindowList.h>
#include <NativeWindowOps.h>

#include <gtest/gtest.h>

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// A fader without a window: it records the alphas it was given.
class RecordingFader : public FaderWindow
{
public:
    RecordingFader()
        : FaderWindow(WindowDescription())
    {
        connect(this, &FaderWindow::AnimationFinished, this, [this] { ++reports; });
    }

    void Tick() { OnTimer(); }

    std::vector<float> applied;
    int reports = 0;

protected:
    void SetOpacity() override { applied.push_back(m_Alpha); }
};

// The blurred red still: the blur leaves a trace of its edges even inside.
bool NearlyRed(QRgb pixel)
{
    return qRed(pixel) >= 245 && qGreen(pixel) <= 8 && qBlue(pixel) <= 8;
}

WindowDescription Described(int width, int height, uint32_t rgbx)
{
    WindowDescription description;
    description.snapshotWidth = width;
    description.snapshotHeight = height;
    description.displayWidth = width;
    description.displayHeight = height;
    description.snapshotPixels.assign(static_cast<size_t>(width) * height, rgbx);
    return description;
}
}

TEST(FaderWindow, FadeToBlackTakesTenStepsAndReportsOnce)
{
    LumerantTestApp app("fader-steps");
    RecordingFader fader;
    fader.Show(true);
    EXPECT_EQ(FaderWindow::FadingIn, fader.GetMode());
    EXPECT_EQ(0, fader.reports);
    for (int tick = 0; tick < 3; ++tick)
        fader.Tick();
    EXPECT_NEAR(0.33f, fader.GetAlpha(), 1e-5f);
    for (int tick = 3; tick < 9; ++tick)
        fader.Tick();
    EXPECT_FALSE(fader.IsOpaque());
    EXPECT_EQ(0, fader.reports);
    fader.Tick();
    EXPECT_TRUE(fader.IsOpaque());
    EXPECT_EQ(1.0f, fader.GetAlpha());
    EXPECT_EQ(FaderWindow::Still, fader.GetMode());
    EXPECT_EQ(1, fader.reports);
    EXPECT_EQ(10u, fader.applied.size());

    // Black already: at once, without a new fade.
    fader.Show(true);
    EXPECT_EQ(2, fader.reports);
    EXPECT_EQ(FaderWindow::Still, fader.GetMode());
    EXPECT_EQ(1.0f, fader.GetAlpha());

    fader.FadeOut();
    EXPECT_EQ(FaderWindow::FadingOut, fader.GetMode());
    for (int tick = 0; tick < 10; ++tick)
        fader.Tick();
    EXPECT_FALSE(fader.IsOpaque());
    EXPECT_EQ(0.0f, fader.GetAlpha());
    EXPECT_EQ(3, fader.reports);
}

TEST(FaderWindow, UnanimatedShowIsBlackAtOnceAndFadeOutOfATransparentFaderReportsAtOnce)
{
    LumerantTestApp app("fader-immediate");
    RecordingFader transparent;
    transparent.FadeOut();
    EXPECT_EQ(1, transparent.reports);
    EXPECT_EQ(FaderWindow::Still, transparent.GetMode());

    RecordingFader fader;
    fader.Show(false);
    EXPECT_TRUE(fader.IsOpaque());
    EXPECT_EQ(1, fader.reports);
    EXPECT_EQ(std::vector<float>{1.0f}, fader.applied);
}

TEST(FaderPicture, LogoScalesWithTheDisplayAndSitsInTheMiddle)
{
    struct Case
    {
        QSize picture;
        QRect logo;
    };
    // A logo of 960 x 320 pixels, drawn for 3840 x 2160.
    const Case cases[] = {
        {{3840, 2160}, {1440, 920, 960, 320}},
        {{1920, 1080}, {720, 460, 480, 160}},
        {{2560, 1080}, {1040, 460, 480, 160}},
        {{641, 721}, {241, 334, 160, 53}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(c.picture.width()).arg(c.picture.height()).toStdString());
        EXPECT_EQ(c.logo, FaderPicture::LogoRect(c.picture, QSize(960, 320)));
    }
}

TEST(FaderPicture, StillIsReadInItsByteOrderAndBlurredWithTheLogoOnTop)
{
    LumerantTestApp app("fader-picture");
    // Bytes R, G, B and an unused one.
    const uint32_t red = 0x000000FFu;
    WindowDescription description = Described(384, 216, red);
    const QImage still = FaderPicture::Still(description);
    ASSERT_FALSE(still.isNull());
    EXPECT_EQ(qRgb(255, 0, 0), still.pixel(10, 10));
    EXPECT_TRUE(FaderPicture::Still(WindowDescription()).isNull());

    QImage logo(960, 320, QImage::Format_ARGB32);
    logo.fill(qRgb(0, 255, 0));
    ASSERT_TRUE(logo.save(QStringLiteral("logo.png")));
    const QImage picture = FaderPicture::Make(description, QStringLiteral("logo.png"));
    ASSERT_EQ(QSize(384, 216), picture.size());
    EXPECT_EQ(qRgb(0, 255, 0), picture.pixel(192, 108) | 0xFF000000u) << "the logo (96 x 32) in the middle";
    EXPECT_TRUE(NearlyRed(picture.pixel(100, 40))) << std::hex << picture.pixel(100, 40);
    EXPECT_LT(qAlpha(picture.pixel(0, 0)), 255) << "the blur thins out at the edges";
    EXPECT_TRUE(NearlyRed(FaderPicture::Make(description, QStringLiteral("missing.png")).pixel(192, 108)))
        << "no logo file, no logo";
}

TEST(Win32FaderWindow, SitsOverTheSceneWhileBlackAndLeavesWhenTransparent)
{
    LumerantTestApp app("fader-window");
    EnterTestWorkingFolder();
    NativeWindowOps ops;
    CDisplayWindowList* list = CDisplayWindowList::Instance();
    CDisplayWindow& display = list->CurrentWindow(0);
    display.SetRect(DisplayRect{0, 0, 320, 180});

    unsigned long window = 0;
    {
        Win32FaderWindow fader(Described(320, 180, 0x00FF0000u));
        window = fader.GetWindow();
        ASSERT_NE(0ul, window);
        EXPECT_FALSE(ops.IsMapped(window));
        fader.Show(false);
        EXPECT_EQ(display.m_Container, ops.Parent(window));
        EXPECT_EQ(DesktopRect({0, 0, 320, 180}), ops.Geometry(window));
        EXPECT_TRUE(ops.IsMapped(window));
        const std::vector<DesktopWindowId> children = ops.Children(display.m_Container);
        const auto render = std::find(children.begin(), children.end(), display.m_RenderWindow);
        const auto fade = std::find(children.begin(), children.end(), window);
        EXPECT_GT(fade, render) << "above the scene's render child";

        fader.FadeOut();
        ASSERT_TRUE(WaitFor(
            [&] {
                QCoreApplication::processEvents();
                return !fader.IsOpaque() && fader.GetMode() == FaderWindow::Still;
            },
            std::chrono::seconds(5)));
        EXPECT_FALSE(ops.IsMapped(window));
        EXPECT_NE(display.m_Container, ops.Parent(window));
    }
    EXPECT_FALSE(ops.Exists(window));
}
