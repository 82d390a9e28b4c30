#include <EngineLog.h>
#include <PowerStateSource.h>
#include <WinPowerManager.h>

#include "EngineTestRoot.h"

#include <OgreLog.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

using namespace std::chrono_literals;

namespace
{
const int64_t kPowerManagerSecond = 10000000;
const int64_t kStart = 1000000 * kPowerManagerSecond;

// A source the test feeds by hand.
class FakePowerStateSource : public PowerStateSource
{
public:
    // waitUntilWoken: a wait ignores its time limit and ends only on an event or Wake.
    explicit FakePowerStateSource(bool waitUntilWoken = false) : m_WaitUntilWoken(waitUntilWoken) {}

    void Push(PowerEvent::Kind kind, uint32_t value = 0)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Queue.push_back({kind, value});
        m_Changed.notify_all();
    }

    void WaitForEvents(std::vector<PowerEvent>& events, std::chrono::milliseconds timeout) override
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        const auto ready = [this]() { return !m_Queue.empty() || m_Woken; };
        if (m_WaitUntilWoken)
            m_Changed.wait(lock, ready);
        else
            m_Changed.wait_for(lock, timeout, ready);
        m_Woken = false;
        events.insert(events.end(), m_Queue.begin(), m_Queue.end());
        m_Queue.clear();
    }

    void Wake() override
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Woken = true;
        m_Changed.notify_all();
    }

private:
    const bool m_WaitUntilWoken;
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    std::deque<PowerEvent> m_Queue;
    bool m_Woken = false;
};

bool WaitUntil(const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!condition())
    {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

class PowerManagerTest : public ::testing::Test
{
protected:
    PowerManagerTest()
        : m_Source(new FakePowerStateSource()),
          m_Manager(std::unique_ptr<PowerStateSource>(m_Source), [this]() { return m_Now.load(); })
    {
    }

    // Sends the event and waits until the notification thread has handled
    // everything sent so far (a display change marks the end).
    void Send(PowerEvent::Kind kind, uint32_t value = 0)
    {
        const int marks = m_DisplayChanges;
        m_Source->Push(kind, value);
        m_Source->Push(PowerEvent::Kind::DisplayChange);
        ASSERT_TRUE(WaitUntil([&]() { return m_DisplayChanges > marks; }));
    }

    void SetUp() override { m_Manager.onDisplayChange = [this]() { ++m_DisplayChanges; }; }

    std::atomic<int64_t> m_Now{kStart};
    std::atomic<int> m_DisplayChanges{0};
    FakePowerStateSource* m_Source;
    WinPowerManager m_Manager;
};

struct StateCase
{
    const char* name;
    PowerEvent::Kind kind;
    uint32_t value;
    bool renderingAllowed;
    bool screensaverAllowed;
};

class PowerManagerStateTest : public PowerManagerTest, public ::testing::WithParamInterface<StateCase>
{
};
}

TEST_P(PowerManagerStateTest, TheStateDecidesRenderingAndTheScreensaver)
{
    const StateCase& state = GetParam();
    ASSERT_TRUE(m_Manager.IsRenderingAllowed());
    ASSERT_TRUE(m_Manager.CanStartScreensaver());

    Send(state.kind, state.value);
    EXPECT_EQ(state.renderingAllowed, m_Manager.IsRenderingAllowed());
    EXPECT_EQ(state.screensaverAllowed, m_Manager.CanStartScreensaver());
}

INSTANTIATE_TEST_SUITE_P(
    States, PowerManagerStateTest,
    ::testing::Values(StateCase{"MonitorOff", PowerEvent::Kind::MonitorPower, 0, false, true},
                      StateCase{"MonitorPowerOtherThanOne", PowerEvent::Kind::MonitorPower, 2, false, true},
                      StateCase{"MonitorOn", PowerEvent::Kind::MonitorPower, 1, true, true},
                      StateCase{"Locked", PowerEvent::Kind::SessionLock, 0, false, false},
                      StateCase{"OtherScreensaver", PowerEvent::Kind::ScreensaverRunning, 1, false, false},
                      StateCase{"FullscreenWindow", PowerEvent::Kind::FullscreenActive, 1, false, false},
                      StateCase{"InhibitorHeld", PowerEvent::Kind::InhibitorHeld, 1, true, false},
                      StateCase{"Suspended", PowerEvent::Kind::Suspend, 0, true, false}),
    [](const ::testing::TestParamInfo<StateCase>& info) { return std::string(info.param.name); });

TEST_F(PowerManagerTest, EachObjectionEndsWhenItsStateReturns)
{
    Send(PowerEvent::Kind::SessionLock);
    Send(PowerEvent::Kind::FullscreenActive, 1);
    Send(PowerEvent::Kind::InhibitorHeld, 1);
    EXPECT_TRUE(m_Manager.sessionLocked.load());

    Send(PowerEvent::Kind::SessionUnlock);
    EXPECT_FALSE(m_Manager.sessionLocked.load());
    EXPECT_FALSE(m_Manager.IsRenderingAllowed());
    Send(PowerEvent::Kind::FullscreenActive, 0);
    EXPECT_TRUE(m_Manager.IsRenderingAllowed());
    EXPECT_FALSE(m_Manager.CanStartScreensaver());
    Send(PowerEvent::Kind::InhibitorHeld, 0);
    EXPECT_TRUE(m_Manager.CanStartScreensaver());
}

TEST_F(PowerManagerTest, BatteryLevelAndPowerSource)
{
    Send(PowerEvent::Kind::PowerSource, 1);
    EXPECT_TRUE(m_Manager.onBattery.load());

    const struct
    {
        uint32_t percent;
        bool low;
    } levels[] = {{80, false}, {31, false}, {30, true}, {5, true}, {100, false}};
    for (const auto& level : levels)
    {
        Send(PowerEvent::Kind::BatteryPercentage, level.percent);
        EXPECT_EQ(level.low, m_Manager.lowBattery.load()) << level.percent << " %";
        EXPECT_EQ(static_cast<int>(level.percent), m_Manager.batteryPercent.load());
    }

    m_Manager.lowBatteryPercent = 50;
    Send(PowerEvent::Kind::BatteryPercentage, 45);
    EXPECT_TRUE(m_Manager.lowBattery.load());

    Send(PowerEvent::Kind::PowerSource, 0);
    EXPECT_FALSE(m_Manager.onBattery.load());
}

TEST_F(PowerManagerTest, ScreensaverWaitsFiveMinutesAfterAResume)
{
    EXPECT_TRUE(m_Manager.IsResumeGracePassed());
    Send(PowerEvent::Kind::Suspend);
    EXPECT_TRUE(m_Manager.suspended.load());
    m_Now += 3600 * kPowerManagerSecond;
    EXPECT_FALSE(m_Manager.IsResumeGracePassed());

    Send(PowerEvent::Kind::Resume);
    EXPECT_FALSE(m_Manager.suspended.load());
    EXPECT_EQ(m_Now.load(), m_Manager.resumeTime.load());
    m_Now += 300 * kPowerManagerSecond;
    EXPECT_FALSE(m_Manager.CanStartScreensaver());
    m_Now += kPowerManagerSecond;
    EXPECT_TRUE(m_Manager.CanStartScreensaver());
}

TEST_F(PowerManagerTest, LockUnlockAndDisplayChangesReachTheHostAndTheDesktop)
{
    std::vector<std::string> calls;
    std::mutex callsMutex;
    auto record = [&](const char* name) {
        return [&, name]() {
            std::lock_guard<std::mutex> lock(callsMutex);
            calls.push_back(name);
        };
    };
    m_Manager.onSessionLock = record("host lock");
    m_Manager.onDesktopLock = record("desktop lock");
    m_Manager.onDesktopUnlock = record("desktop unlock");
    m_Manager.onDesktopDisplayChange = record("desktop display change");

    // Send marks the end of each event with a display change.
    Send(PowerEvent::Kind::SessionLock);
    Send(PowerEvent::Kind::SessionUnlock);
    std::lock_guard<std::mutex> lock(callsMutex);
    EXPECT_EQ((std::vector<std::string>{"host lock", "desktop lock", "desktop display change", "desktop unlock",
                                        "desktop display change"}),
              calls);
}

namespace
{
// The engine log's lines, from any thread; the managers write there as they
// do once a scene host runs.
class LogLines : public Ogre::LogListener
{
public:
    LogLines()
    {
        WinPowerManager::s_Log = &LogEngineMessage;
        Ogre::LogManager::getSingleton().getDefaultLog()->addListener(this);
    }
    ~LogLines() override { Ogre::LogManager::getSingleton().getDefaultLog()->removeListener(this); }

    void messageLogged(const Ogre::String& message, Ogre::LogMessageLevel, bool, const Ogre::String&, bool&) override
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Lines.push_back(message);
    }

    int Count(const std::string& line)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return static_cast<int>(std::count(m_Lines.begin(), m_Lines.end(), line));
    }

private:
    std::mutex m_Mutex;
    std::vector<std::string> m_Lines;
};
}

TEST_F(PowerManagerTest, ChangeListenersHearEveryBatchUntilRemoved)
{
    std::atomic<int> first{0};
    std::atomic<int> second{0};
    std::atomic<bool> lockedWhenHeard{false};
    m_Manager.AddChangeListener(&first, [&]() {
        lockedWhenHeard = m_Manager.sessionLocked.load();
        ++first;
    });
    m_Manager.AddChangeListener(&second, [&]() { ++second; });
    Send(PowerEvent::Kind::SessionLock);
    // Listeners hear of a batch after all its events are handled, so after
    // the display change that marks the batch's end.
    EXPECT_TRUE(WaitUntil([&]() { return first > 0 && second > 0; }));
    // The state is published before the listeners hear of it.
    EXPECT_TRUE(lockedWhenHeard);

    m_Manager.RemoveChangeListener(&first);
    const int heard = first;
    const int secondHeard = second;
    Send(PowerEvent::Kind::SessionUnlock);
    EXPECT_TRUE(WaitUntil([&]() { return second > secondHeard; }));
    EXPECT_EQ(heard, first.load());
    m_Manager.RemoveChangeListener(&second);
}

TEST_F(PowerManagerTest, EveryChangeIsLoggedOnce)
{
    EngineTestRoot root;
    LogLines log;
    Send(PowerEvent::Kind::BatteryPercentage, 30);
    Send(PowerEvent::Kind::FullscreenActive, 1);
    for (int i = 0; i < 3; ++i)
        m_Manager.IsRenderingAllowed();
    Send(PowerEvent::Kind::FullscreenActive, 0);
    Send(PowerEvent::Kind::InhibitorHeld, 1);
    for (int i = 0; i < 3; ++i)
        m_Manager.IsRenderingAllowed();
    Send(PowerEvent::Kind::SessionLock);
    m_Manager.IsRenderingAllowed();

    EXPECT_EQ(1, log.Count("WM_POWERBROADCAST: bettery percent 30"));
    EXPECT_EQ(1, log.Count("WinPowerManager: new QUERY_USER_NOTIFICATION_STATE state: 3"));
    EXPECT_EQ(1, log.Count("WinPowerManager: new QUERY_USER_NOTIFICATION_STATE state: 5"));
    EXPECT_EQ(1, log.Count("WinPowerManager: new SystemExecutionState state: 3"));
    EXPECT_EQ(1, log.Count("WM_WTSSESSION_CHANGE: WTS_SESSION_LOCK"));
    EXPECT_EQ(1, log.Count("WinPowerManager: new QUERY_USER_NOTIFICATION_STATE state: 1"));
}

// The owner of a callback clears it while the notification thread is inside
// the call: clearing waits for the call, so the owner may go away right after.
TEST_F(PowerManagerTest, ClearingACallbackWaitsForTheRunningCall)
{
    struct Owner
    {
        std::atomic<bool> entered{false};
        std::atomic<bool> finished{false};
        std::atomic<int> locks{0};
    };
    auto owner = std::make_unique<Owner>();
    Owner* target = owner.get();
    m_Manager.onSessionLock = [target]() {
        target->entered = true;
        std::this_thread::sleep_for(300ms);
        ++target->locks;
        target->finished = true;
    };

    m_Source->Push(PowerEvent::Kind::SessionLock);
    ASSERT_TRUE(WaitUntil([&]() { return target->entered.load(); }));
    m_Manager.onSessionLock = nullptr;
    EXPECT_TRUE(target->finished.load());
    EXPECT_FALSE(static_cast<bool>(m_Manager.onSessionLock));
    owner.reset();

    Send(PowerEvent::Kind::SessionUnlock);
    Send(PowerEvent::Kind::SessionLock);
    EXPECT_TRUE(m_Manager.sessionLocked.load());
}

TEST(PowerManagerLifetimeTest, TheSystemsScreensaverSettingIsKeptAndPutBack)
{
    // The setting as the system reports it, and what the manager then keeps.
    const struct
    {
        std::optional<bool> reported;
        bool kept;
    } cases[] = {{std::nullopt, true}, {false, false}, {true, true}};
    for (const auto& item : cases)
    {
        struct Setting
        {
            std::optional<bool> reported;
            std::vector<bool> written;
        } setting{item.reported, {}};
        class SettingSource : public FakePowerStateSource
        {
        public:
            explicit SettingSource(Setting& setting) : m_Setting(setting) {}
            std::optional<bool> ReadScreensaverActive() override { return m_Setting.reported; }
            void WriteScreensaverActive(bool active) override { m_Setting.written.push_back(active); }

        private:
            Setting& m_Setting;
        };

        auto manager = std::make_unique<WinPowerManager>(std::make_unique<SettingSource>(setting));
        EXPECT_EQ(item.kept, manager->screensaverWasActive.load());
        EXPECT_TRUE(setting.written.empty());
        manager.reset();
        EXPECT_EQ(std::vector<bool>{item.kept}, setting.written);
    }
}

// Without the wake-up the destruction would hang (and the test time out).
TEST(PowerManagerLifetimeTest, DestructionWakesAWaitingThread)
{
    auto manager = std::make_unique<WinPowerManager>(std::make_unique<FakePowerStateSource>(true));
    std::this_thread::sleep_for(50ms);
    manager.reset();
}
