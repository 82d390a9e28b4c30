#include "WinPowerManager.h"

#include "PowerStateSource.h"
#include "SystemPowerStateSource.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace
{
std::atomic<WinPowerManager*> s_Instance{nullptr};
std::mutex s_CreateMutex;

const std::chrono::milliseconds kWaitSlice{1000};

// The log names these states as it always has:
// user notification 1 = not present (locked), 3 = a full-screen program,
// 5 = accepts notifications; execution state 3 = system and display required.
const unsigned kNotPresent = 1;
const unsigned kFullscreen = 3;
const unsigned kAcceptsNotifications = 5;
const unsigned kSystemAndDisplayRequired = 3;

void LogLine(const std::string& line)
{
    if (WinPowerManager::LogFunction log = WinPowerManager::s_Log.load())
        log(line);
}

// Logs the value in the printf format (one %u or %s).
template <typename Value>
void LogValue(const char* format, Value value)
{
    char line[160];
    std::snprintf(line, sizeof(line), format, value);
    LogLine(line);
}

// Logs a changed value once.
void LogChange(std::atomic<unsigned>& lastSeen, unsigned value, const char* format)
{
    if (lastSeen.exchange(value) != value)
        LogValue(format, value);
}
}

std::atomic<WinPowerManager::LogFunction> WinPowerManager::s_Log{nullptr};

WinPowerManager* WinPowerManager::Instance()
{
    if (WinPowerManager* existing = s_Instance.load())
        return existing;
    std::lock_guard<std::mutex> lock(s_CreateMutex);
    if (!s_Instance.load())
    {
        s_Instance = new WinPowerManager(std::make_unique<SystemPowerStateSource>(LogLine));
        // The notification thread talks to Xlib and D-Bus: it must be joined
        // before the libraries' own clean-up runs at process exit.
        std::atexit([]() { delete s_Instance.exchange(nullptr); });
    }
    return s_Instance.load();
}

WinPowerManager::WinPowerManager(std::unique_ptr<PowerStateSource> source, Clock clock)
    : SysPowerManager(std::move(clock)), m_Source(std::move(source))
{
    screensaverWasActive = m_Source->ReadScreensaverActive().value_or(true);
    m_Thread = std::thread([this]() { Run(); });
}

WinPowerManager::~WinPowerManager()
{
    m_Stop = true;
    // A source still connecting gives up the rest: the process need not wait
    // for buses and connections it is about to close.
    m_Source->Stop();
    // Joining from the notification thread itself raises std::system_error.
    m_Thread.join();
    m_Source->WriteScreensaverActive(screensaverWasActive);
}

void WinPowerManager::Run()
{
    std::vector<PowerEvent> events;
    while (!m_Stop)
    {
        events.clear();
        m_Source->WaitForEvents(events, kWaitSlice);
        for (const PowerEvent& event : events)
            Handle(event);
        if (!events.empty())
            NotifyChangeListeners();
    }
}

void WinPowerManager::Handle(const PowerEvent& event)
{
    switch (event.kind)
    {
    case PowerEvent::Kind::MonitorPower:
        monitorOn = event.value == 1;
        LogValue("WM_POWERBROADCAST: monitor is %s", monitorOn ? "on" : "off");
        break;
    case PowerEvent::Kind::PowerSource:
        onBattery = event.value != 0;
        LogValue("WM_POWERBROADCAST: is on batter power %s", onBattery ? "yes" : "no");
        break;
    case PowerEvent::Kind::BatteryPercentage:
        batteryPercent = static_cast<int>(event.value);
        lowBattery = static_cast<int>(event.value) <= lowBatteryPercent;
        LogValue("WM_POWERBROADCAST: bettery percent %u", event.value);
        break;
    case PowerEvent::Kind::Suspend:
        OnSuspend();
        LogLine("WM_POWERBROADCAST: PBT_APMSUSPEND");
        break;
    case PowerEvent::Kind::Resume:
        OnResume();
        LogLine("WM_POWERBROADCAST: PBT_APMRESUMEAUTOMATIC");
        break;
    case PowerEvent::Kind::DisplayChange:
        onDesktopDisplayChange();
        onDisplayChange();
        break;
    case PowerEvent::Kind::SessionLock:
        sessionLocked = true;
        onSessionLock();
        onDesktopLock();
        LogLine("WM_WTSSESSION_CHANGE: WTS_SESSION_LOCK");
        break;
    case PowerEvent::Kind::SessionUnlock:
        sessionLocked = false;
        LogLine("WM_WTSSESSION_CHANGE: WTS_SESSION_UNLOCK");
        onDesktopUnlock();
        break;
    case PowerEvent::Kind::ScreensaverRunning:
        screensaverRunning = event.value != 0;
        break;
    case PowerEvent::Kind::FullscreenActive:
        fullscreenActive = event.value != 0;
        break;
    case PowerEvent::Kind::InhibitorHeld:
        inhibitorHeld = event.value != 0;
        break;
    }
}

bool WinPowerManager::IsRenderingAllowed()
{
    if (!monitorOn)
        return false;
    const unsigned screensaver = screensaverRunning ? 1 : 0;
    LogChange(m_SeenScreensaver, screensaver, "WinPowerManager: new SPI_GETSCREENSAVERRUNNING state: %u");
    if (screensaver)
        return false;
    const unsigned notification = sessionLocked ? kNotPresent : fullscreenActive ? kFullscreen : kAcceptsNotifications;
    LogChange(m_SeenNotificationState, notification, "WinPowerManager: new QUERY_USER_NOTIFICATION_STATE state: %u");
    if (notification != kAcceptsNotifications)
        return false;
    LogChange(m_SeenExecutionState, inhibitorHeld ? kSystemAndDisplayRequired : 0,
              "WinPowerManager: new SystemExecutionState state: %u");
    return true;
}

bool WinPowerManager::CanStartScreensaver()
{
    return !screensaverRunning && !fullscreenActive && !inhibitorHeld && SysPowerManager::CanStartScreensaver();
}
