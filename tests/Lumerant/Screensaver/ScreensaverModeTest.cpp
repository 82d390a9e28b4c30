// When the controller puts the scene into screen-saver mode (the idle check),
// a mode that begins while the scene loads, and how input through its pump
// ends the mode after the grace.
#include "FakeDesktopInput.h"
#include "Lumerant/TestSupport/SceneTestKit.h"

#include <IdleTimeSource.h>
#include <PrivateServerMonitors.h>
#include <ScreenPixels.h>
#include <WinPowerManager.h>

namespace
{
// 100-ns ticks.
const int64_t kSecond = 10000000;
const int64_t kModeStart = 1000 * kSecond;

class FixedIdleTime : public IdleTimeSource
{
public:
    explicit FixedIdleTime(std::atomic<uint64_t>& milliseconds) : m_Milliseconds(milliseconds) {}
    uint64_t IdleMilliseconds() override { return m_Milliseconds; }

private:
    std::atomic<uint64_t>& m_Milliseconds;
};

struct IdleCase
{
    const char* name;
    uint64_t idleMilliseconds;
    int operationMode;
    bool powerManagerRefuses;
    bool enters;
};

using ScreensaverModeTest = SceneTest;
}

TEST_F(ScreensaverModeTest, IdleTimeBeyondTheSettingEntersTheModeWhenAllowed)
{
    if (!OnPrivateServer())
        return RunOnPrivateServer({{0, 0, 1280, 720}});
    std::atomic<uint64_t> idle{0};
    Controller()->SetIdleTimeSource(std::make_unique<FixedIdleTime>(idle));
    Settings::Instance()->SetScreenSaverModeIdleTime(1);
    StartFirst(MakeProduct(1, QStringLiteral("First"), TestSceneWallpaper::kClassName));
    WinPowerManager* power = WinPowerManager::Instance();

    const IdleCase cases[] = {
        {"unknown idle time", 0, 0, false, false},
        {"exactly the idle time", 60000, 0, false, false},
        {"a millisecond more", 60001, 0, false, true},
        {"screen saver off", 60001, 1, false, false},
        {"power manager refuses", 60001, 0, true, false},
        {"wallpaper off", 120000, 2, false, true},
    };
    for (const IdleCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        idle = c.idleMilliseconds;
        Settings::Instance()->SetOperationMode(c.operationMode);
        power->inhibitorHeld = c.powerManagerRefuses;
        Controller()->CheckIdle();
        power->inhibitorHeld = false;
        EXPECT_EQ(c.enters, Host()->m_ScreensaverMode.load());
        if (c.enters)
        {
            EXPECT_TRUE(Spin([] { return Controller()->GetState() == ScreensaverController::Screensaver; }, 5s));
            Host()->ExitScreensaverMode();
            EXPECT_NE(ScreensaverController::Screensaver, Controller()->GetState());
        }
    }
    Settings::Instance()->SetOperationMode(0);
}

TEST_F(ScreensaverModeTest, TheModeEnteredWhileTheWallpaperIsOffEndsOnInput)
{
    if (!OnPrivateServer())
        return RunOnPrivateServer({{0, 0, 1280, 720}});
    StartFirst(MakeProduct(1, QStringLiteral("First"), TestSceneWallpaper::kClassName));
    Controller()->StartInputPump();
    // Nothing shows, so nothing is pumped, until the idle time starts the mode.
    Settings::Instance()->SetOperationMode(2);
    ASSERT_TRUE(Spin([] { return Controller()->GetState() == ScreensaverController::Idle; }, 5s));
    Spin([] { return false; }, 200ms);
    Host()->clock = kModeStart;
    Controller()->StartScreensaverMode();
    ASSERT_TRUE(Spin([] { return Controller()->GetState() == ScreensaverController::Screensaver; }, 5s));
    Host()->clock = kModeStart + 4 * kSecond;

    FakeDesktopInput::PressKey({}, "Escape");

    EXPECT_TRUE(Spin([] { return !Host()->m_ScreensaverMode; }, 5s));
    EXPECT_TRUE(Spin([] { return Controller()->GetState() == ScreensaverController::Idle; }, 5s));
    Settings::Instance()->SetOperationMode(0);
}

TEST_F(ScreensaverModeTest, TheModeBegunWhileTheSceneLoadsShowsTheSceneOnceItHasLoaded)
{
    if (!OnPrivateServer())
        return RunOnPrivateServer({{0, 0, 1280, 720}});
    // With the wallpaper off only the mode shows the scene.
    Settings::Instance()->SetOperationMode(2);
    const QVariantHash options{{QStringLiteral("background"), QStringLiteral("0.8 0.2 0.6")},
                               {QStringLiteral("hold"), QStringLiteral("1")}};
    ASSERT_TRUE(Controller()->OnNextProductChanged(
        MakeProduct(1, QStringLiteral("First"), TestSceneWallpaper::kClassName, options)));
    ASSERT_TRUE(Spin([] { return Host() && Host()->App(); }, 10s));
    Controller()->StartScreensaverMode();
    ASSERT_TRUE(Host()->m_ScreensaverMode.load());

    Host()->App()->allowLoad = true;
    const auto centre = [] {
        int width = 0;
        int height = 0;
        const std::vector<uint32_t> pixels = ScreenPixels(width, height);
        return pixels.empty() ? 0u : pixels[static_cast<size_t>(height / 2) * width + width / 2] & 0xFFFFFFu;
    };
    const auto pink = [&centre] {
        const uint32_t pixel = centre();
        return std::abs(static_cast<int>(pixel >> 16 & 0xFF) - 204) <= 12 &&
               std::abs(static_cast<int>(pixel >> 8 & 0xFF) - 51) <= 12 &&
               std::abs(static_cast<int>(pixel & 0xFF) - 153) <= 12;
    };
    EXPECT_TRUE(Spin(pink, 30s)) << "the screen's centre stays " << std::hex << centre();
    EXPECT_EQ(ScreensaverController::Screensaver, Controller()->GetState());
    Host()->ExitScreensaverMode();
    Settings::Instance()->SetOperationMode(0);
}

namespace
{
enum class Input
{
    Escape,
    MouseButton,
    Space,
};

struct GraceCase
{
    const char* name;
    Input input;
    int64_t after;
    bool leaves;
};

class InputGraceTest : public SceneTest, public ::testing::WithParamInterface<GraceCase>
{
};
}

TEST_P(InputGraceTest, InputThroughThePumpEndsTheModeOnlyAfterTheGrace)
{
    if (!OnPrivateServer())
        return RunOnPrivateServer({{0, 0, 1280, 720}});
    const GraceCase& c = GetParam();
    StartFirst(MakeProduct(1, QStringLiteral("First"), TestSceneWallpaper::kClassName));
    Controller()->StartInputPump();
    // The pointer rests over the scene before the mode begins.
    FakeDesktopInput::MovePointer(640, 360);
    Spin([] { return false; }, 200ms);

    Host()->clock = kModeStart;
    Controller()->StartScreensaverMode();
    ASSERT_TRUE(Spin([] { return Controller()->GetState() == ScreensaverController::Screensaver; }, 5s));
    // The mode's windows appear under the pointer: the motion that brings
    // comes within the grace.
    Spin([] { return false; }, 300ms);
    ASSERT_EQ(ScreensaverController::Screensaver, Controller()->GetState());
    Host()->clock = kModeStart + c.after;
    // Nothing but the input below ends the mode.
    Spin([] { return false; }, 300ms);
    ASSERT_EQ(ScreensaverController::Screensaver, Controller()->GetState());
    switch (c.input)
    {
    case Input::Escape:
        FakeDesktopInput::PressKey({}, "Escape");
        break;
    case Input::MouseButton:
        FakeDesktopInput::PressButton(1);
        break;
    case Input::Space:
        FakeDesktopInput::PressKey({}, "space", false);
        break;
    }
    if (c.leaves)
    {
        EXPECT_TRUE(Spin([] { return Controller()->GetState() == ScreensaverController::Playing; }, 5s));
        EXPECT_FALSE(Host()->m_ScreensaverMode.load());
    }
    else
    {
        Spin([] { return false; }, 500ms);
        EXPECT_EQ(ScreensaverController::Screensaver, Controller()->GetState());
        EXPECT_TRUE(Host()->m_ScreensaverMode.load());
    }
    if (c.input == Input::Space)
    {
        EXPECT_EQ(57, Host()->App()->lastKeyDown.load());
        FakeDesktopInput::ReleaseKey("space");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Timing, InputGraceTest,
    ::testing::Values(GraceCase{"EscapeAt2_9sStays", Input::Escape, 29000000, false},
                      GraceCase{"EscapeAt3_1sLeaves", Input::Escape, 31000000, true},
                      GraceCase{"ButtonAt2_9sStays", Input::MouseButton, 29000000, false},
                      GraceCase{"ButtonAt3_1sLeaves", Input::MouseButton, 31000000, true},
                      GraceCase{"SpaceReachesTheScene", Input::Space, 50000000, false}),
    [](const ::testing::TestParamInfo<GraceCase>& info) { return info.param.name; });
