// The host's modes, its power policy and how the power state stops the
// frames; which threads read the settings.
#include "HostTestSupport.h"

#include <CDisplayWindowList.h>
#include <CursorVisibility.h>
#include <NativeWindowOps.h>
#include <SpeedControl.h>
#include <TuningControl.h>
#include <WinPowerManager.h>

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <set>
#include <thread>

using namespace std::chrono_literals;

namespace
{
// Puts the power manager's state back after each test (it lives as long as the process).
class PowerStateTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        WinPowerManager* power = WinPowerManager::Instance();
        power->monitorOn = true;
        power->sessionLocked = false;
        power->onBattery = false;
        power->lowBattery = false;
        power->fullscreenActive = false;
    }
};

struct PolicyCase
{
    const char* name;
    int whenPluggedPower;
    int whenOnBatteryPower;
    bool onBattery;
    bool lowBattery;
    bool startupGraceOver;
    bool screensaverMode;
    int expectedPolicy;
    // The speed control's limit: off in screen-saver mode unless the battery is low.
    int expectedLimitEnabled;
};

void PrintTo(const PolicyCase& policyCase, std::ostream* out)
{
    *out << policyCase.name;
}

class PowerPolicyTest : public PowerStateTest, public ::testing::WithParamInterface<PolicyCase>
{
};
}

TEST_P(PowerPolicyTest, LevelFollowsPowerSourceSettingsAndBattery)
{
    const PolicyCase& c = GetParam();
    TuningControl tuning;
    // The loaded scene's application owns its speed control.
    SpeedControl& speed = *new SpeedControl(tuning);
    MemorySettings settings;
    TestHost host(&settings);
    host.MarkSceneLoaded();
    settings.SetInt("WhenPluggedPower", c.whenPluggedPower);
    settings.SetInt("WhenOnBatteryPower", c.whenOnBatteryPower);
    host.SettingsChanged("WhenPluggedPower");

    WinPowerManager* power = WinPowerManager::Instance();
    power->onBattery = c.onBattery;
    power->lowBattery = c.lowBattery;
    host.m_StartupGraceOver = c.startupGraceOver;
    host.m_ScreensaverMode = c.screensaverMode;
    host.PowerSourceChanged();

    EXPECT_EQ(c.expectedPolicy, host.m_PowerPolicy.load());
    EXPECT_EQ(c.expectedLimitEnabled, speed.PowerLimitEnabled.load());
    if (c.expectedLimitEnabled)
    {
        EXPECT_EQ(c.expectedPolicy, speed.PowerLevel.load());
    }
    EXPECT_TRUE(settings.GetBool("ReducePowerConsumption", false));
}

// The settings hold the level plus one.
INSTANTIATE_TEST_SUITE_P(
    Table, PowerPolicyTest,
    ::testing::Values(PolicyCase{"MainsDefault", 1, 2, false, false, true, false, 0, 1},
                      PolicyCase{"MainsSixty", 0, 2, false, false, true, false, -1, 1},
                      PolicyCase{"MainsIgnoresLowBattery", 1, 2, false, true, true, false, 0, 1},
                      PolicyCase{"Battery", 1, 2, true, false, true, false, 1, 1},
                      PolicyCase{"LowBatteryStops", 1, 2, true, true, true, false, 2, 1},
                      PolicyCase{"LowBatteryWaitsForStartupGrace", 1, 2, true, true, false, false, 1, 1},
                      PolicyCase{"LowBatteryKeepsSixty", 1, 0, true, true, true, false, -1, 1},
                      PolicyCase{"LowBatteryKeepsUnpaced", 1, -1, true, true, true, false, -2, 1},
                      PolicyCase{"ScreensaverUnlimited", 1, 2, true, false, true, true, 1, 0},
                      PolicyCase{"ScreensaverLowBatteryLimited", 1, 2, true, true, true, true, 2, 1}),
    [](const ::testing::TestParamInfo<PolicyCase>& info) { return info.param.name; });

// The load thread makes the speed control while power notices arrive on the
// GUI thread: the host leaves it alone until the scene is marked loaded.
TEST_F(PowerStateTest, SpeedControlGetsItsLimitsOnlyOnceTheSceneIsLoaded)
{
    TuningControl tuning;
    // Owned by the application that MarkSceneLoaded makes.
    SpeedControl& speed = *new SpeedControl(tuning);
    speed.PowerLevel = 7;
    MemorySettings settings;
    TestHost host(&settings);
    host.m_StartupGraceOver = true;
    WinPowerManager::Instance()->onBattery = true;

    host.PowerSourceChanged();
    EXPECT_EQ(7, speed.PowerLevel.load());

    host.MarkSceneLoaded();
    host.PowerSourceChanged();
    EXPECT_EQ(1, speed.PowerLevel.load());
}

TEST_F(PowerStateTest, StartupGraceTimerAppliesLevelTwoLater)
{
    TuningControl tuning;
    SpeedControl speed(tuning);
    MemorySettings settings;
    TestHost host(&settings);
    settings.SetInt("WhenOnBatteryPower", 3);
    host.SettingsChanged("WhenOnBatteryPower");
    WinPowerManager::Instance()->onBattery = true;

    host.PowerSourceChanged();
    EXPECT_EQ(1, host.m_PowerPolicy.load());
    host.m_StartupGraceOver = true;
    // The re-check the evaluation left behind runs 5 s later.
    host.m_Timers.Process(TimerQueue::Now() + 50000000);
    EXPECT_EQ(2, host.m_PowerPolicy.load());
}

// Nothing fades in with "OperationMode" 2: the grace never ends, and the
// evaluations of every second must not pile up re-checks.
TEST_F(PowerStateTest, EvaluationsDuringTheGraceKeepOneRecheckWaiting)
{
    TuningControl tuning;
    SpeedControl speed(tuning);
    MemorySettings settings;
    TestHost host(&settings);
    settings.SetInt("WhenOnBatteryPower", 3);
    host.SettingsChanged("WhenOnBatteryPower");
    WinPowerManager::Instance()->onBattery = true;

    const int before = host.policyEvaluations;
    for (int i = 0; i < 10; ++i)
        host.PowerSourceChanged();
    ASSERT_EQ(before + 10, host.policyEvaluations.load());
    // Every 5 s one re-check runs, and leaves the next one behind (due 5 s
    // after it ran, so after this pass: the pass looks one tick short of 5 s
    // ahead, and the clock has moved since the last re-check was added).
    for (int round = 1; round <= 3; ++round)
    {
        const int evaluations = host.policyEvaluations;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        host.m_Timers.Process(TimerQueue::Now() + 50000000 - 1);
        EXPECT_EQ(evaluations + 1, host.policyEvaluations.load()) << round;
    }
    EXPECT_EQ(1, host.m_PowerPolicy.load());
}

namespace
{
struct StopCase
{
    const char* name;
    std::function<void(bool)> setStopped;
};

void PrintTo(const StopCase& stopCase, std::ostream* out)
{
    *out << stopCase.name;
}

class FrameStopTest : public PowerStateTest, public ::testing::WithParamInterface<StopCase>
{
protected:
    void SetUp() override { EnterTestWorkingFolder(); }

    MemorySettings m_Settings;
};

bool FramesAdvance(TestApplication& app)
{
    const int start = app.frames;
    return WaitFor([&]() { return app.frames > start + 2; }, 10s);
}
}

TEST_P(FrameStopTest, NoFramesWhileStopped)
{
    std::unique_ptr<TestHost> host(new TestHost(&m_Settings));
    ASSERT_TRUE(host->Run());
    ASSERT_TRUE(WaitFor([&]() { return host->IsReady(); }, 20s));
    ASSERT_TRUE(FramesAdvance(*host->App()));

    GetParam().setStopped(true);
    // A frame that was under way when the state changed may still end.
    std::this_thread::sleep_for(300ms);
    const int stoppedAt = host->App()->frames;
    std::this_thread::sleep_for(700ms);
    EXPECT_EQ(stoppedAt, host->App()->frames.load());
    EXPECT_FALSE(host->m_Rendering.load());

    GetParam().setStopped(false);
    EXPECT_TRUE(FramesAdvance(*host->App()));
}

INSTANTIATE_TEST_SUITE_P(
    PowerState, FrameStopTest,
    ::testing::Values(StopCase{"MonitorOff", [](bool stopped) { WinPowerManager::Instance()->monitorOn = !stopped; }},
                      StopCase{"SessionLocked",
                               [](bool stopped) { WinPowerManager::Instance()->sessionLocked = stopped; }},
                      StopCase{"FullscreenWindow",
                               [](bool stopped) { WinPowerManager::Instance()->fullscreenActive = stopped; }}),
    [](const ::testing::TestParamInfo<StopCase>& info) { return info.param.name; });

namespace
{
// Settings that note which threads ask for them.
class ThreadRecordingSettings : public MemorySettings
{
public:
    bool GetBool(const std::string& key, bool defaultValue) override
    {
        Note(key);
        return MemorySettings::GetBool(key, defaultValue);
    }
    int GetInt(const std::string& key, int defaultValue) override
    {
        Note(key);
        return MemorySettings::GetInt(key, defaultValue);
    }
    void SetBool(const std::string& key, bool value) override
    {
        Note(key);
        MemorySettings::SetBool(key, value);
    }

    std::set<std::string> ForeignKeys()
    {
        std::lock_guard<std::mutex> lock(m_NoteMutex);
        return m_ForeignKeys;
    }

private:
    void Note(const std::string& key)
    {
        if (std::this_thread::get_id() == m_Owner)
            return;
        std::lock_guard<std::mutex> lock(m_NoteMutex);
        m_ForeignKeys.insert(key);
    }

    const std::thread::id m_Owner = std::this_thread::get_id();
    std::mutex m_NoteMutex;
    std::set<std::string> m_ForeignKeys;
};
}

TEST_F(PowerStateTest, OnlyTheGuiThreadReadsTheSettings)
{
    EnterTestWorkingFolder();
    ThreadRecordingSettings settings;
    settings.SetInt("WhenPluggedPower", 0);
    std::unique_ptr<DesktopTestHost> host(new DesktopTestHost(&settings));
    ASSERT_TRUE(host->Run());
    ASSERT_TRUE(WaitFor([&]() { return host->IsReady(); }, 20s));
    // The occlusion test re-evaluates the power policy every second on the render thread.
    ASSERT_TRUE(WaitFor([&]() { return host->policyEvaluations >= 2; }, 10s));
    EXPECT_EQ(-1, host->m_PowerPolicy.load());

    // A display change rebuilds the windows on the power manager's thread.
    std::thread powerThread([&]() { host->UpdateWindowsNoDelay(); });
    powerThread.join();

    // A changed setting still reaches the render thread's evaluations.
    settings.Change("WhenPluggedPower", 2);
    const int evaluations = host->policyEvaluations;
    ASSERT_TRUE(WaitFor([&]() { return host->policyEvaluations > evaluations + 1; }, 10s));
    EXPECT_EQ(1, host->m_PowerPolicy.load());

    host.reset();
    const std::set<std::string> foreign = settings.ForeignKeys();
    EXPECT_TRUE(foreign.empty()) << "read off the GUI thread: " << *foreign.begin();
}

namespace
{
class HostModeTest : public ::testing::Test
{
protected:
    void SetUp() override { EnterTestWorkingFolder(); }

    // Whether the frame counter moves within a few seconds.
    static bool FramesMove(TestApplication& app)
    {
        const int start = app.frames;
        return WaitFor([&]() { return app.frames > start + 2; }, 5s);
    }

    MemorySettings m_Settings;
    NativeWindowOps m_Ops;
};
}

TEST_F(HostModeTest, OperationModeTwoHidesTheWallpaperAndStopsTheFrames)
{
    std::unique_ptr<DesktopTestHost> host(new DesktopTestHost(&m_Settings));
    ASSERT_TRUE(host->Run());
    ASSERT_TRUE(WaitFor([&]() { return host->IsReady(); }, 20s));
    const unsigned long window = host->m_Windows[0].sysWindow;
    CDisplayWindow& wallpaper = *CDisplayWindowList::Instance()->entries[0].wallpaperWindow;
    ASSERT_TRUE(m_Ops.IsOnScreen(window));

    m_Settings.Change("OperationMode", 2);
    EXPECT_EQ(1, host->wallpaperStateChanges.load());
    EXPECT_FALSE(host->m_Windows[0].active);
    EXPECT_FALSE(m_Ops.IsMapped(wallpaper.m_Container));
    EXPECT_FALSE(m_Ops.IsOnScreen(window));
    std::this_thread::sleep_for(300ms);
    EXPECT_FALSE(FramesMove(*host->App()));

    // Screen-saver mode shows the scene even so.
    host->EnterScreensaverMode();
    EXPECT_TRUE(m_Ops.IsOnScreen(window));
    EXPECT_TRUE(FramesMove(*host->App()));
    host->EnterWallpaperMode();
    EXPECT_FALSE(m_Ops.IsOnScreen(window));

    m_Settings.Change("OperationMode", 0);
    EXPECT_EQ(2, host->wallpaperStateChanges.load());
    EXPECT_TRUE(m_Ops.IsMapped(wallpaper.m_Container));
    EXPECT_TRUE(m_Ops.IsOnScreen(window));
    EXPECT_TRUE(FramesMove(*host->App()));
}

TEST_F(HostModeTest, ScreensaverModeBeforeTheSceneLoadedOnlySetsTheFlags)
{
    TestSceneOptions options;
    options.waitForPermission = true;
    std::unique_ptr<DesktopTestHost> host(new DesktopTestHost(&m_Settings, options));
    ASSERT_TRUE(host->Run());
    host->EnterScreensaverMode();
    EXPECT_TRUE(host->m_ScreensaverMode.load());
    EXPECT_TRUE(CursorVisibility::Process().IsHidden());
    EXPECT_FALSE(CDisplayWindowList::Instance()->m_ScreensaverMode);
    EXPECT_EQ(CDisplayWindowList::Instance()->entries[0].wallpaperWindow->m_RenderWindow,
              m_Ops.Parent(host->m_Windows[0].sysWindow));

    host->App()->allowLoad = true;
    ASSERT_TRUE(WaitFor([&]() { return host->IsReady(); }, 20s));
    host->EnterWallpaperMode();
    EXPECT_FALSE(CursorVisibility::Process().IsHidden());
}
