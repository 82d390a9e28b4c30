#pragma once

#include "PowerStateSource.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

class BusConnection;
class DesktopSessionWatcher;
class LogindWatcher;
class UPowerWatcher;
class X11StateWatcher;

// The machine's own state: UPower and logind on the system bus, the desktop's
// screen saver and inhibitors on the session bus, and the X server. The
// buses' signals and the server's display changes arrive as they happen; what sends
// nothing (the X server's monitor power, its screen saver and the active
// window) is asked once per poll period and reported when it changed, and
// while the monitor is off or the session locked only the monitor is asked.
// A part that cannot be reached (no system bus, no X display ...) is logged
// once and keeps its default state.
class SystemPowerStateSource : public PowerStateSource
{
public:
    using LogFunction = std::function<void(const std::string&)>;

    explicit SystemPowerStateSource(LogFunction log,
                                    std::chrono::milliseconds pollPeriod = std::chrono::milliseconds(1000));
    ~SystemPowerStateSource() override;

    void WaitForEvents(std::vector<PowerEvent>& events, std::chrono::milliseconds timeout) override;
    void Wake() override;
    void Stop() override;
    // The X server's screen saver timeout: set or not.
    std::optional<bool> ReadScreensaverActive() override;
    void WriteScreensaverActive(bool active) override;

private:
    void Start(std::vector<PowerEvent>& events);
    void ReadSystemBus(std::vector<PowerEvent>& events);
    void ReadSessionBus();
    void Poll(std::vector<PowerEvent>& events);
    // Reports what the buses and the last poll say together.
    void ReportCombined(std::vector<PowerEvent>& events);
    void Report(bool& last, bool value, PowerEvent::Kind kind, std::vector<PowerEvent>& events);

    LogFunction m_Log;
    std::chrono::milliseconds m_PollPeriod;
    int m_WakeFd = -1;
    // Set by Stop on the owner's thread.
    std::atomic<bool> m_Stopped{false};
    bool m_Started = false;
    std::chrono::steady_clock::time_point m_NextPoll;

    std::unique_ptr<BusConnection> m_SystemBus;
    std::unique_ptr<BusConnection> m_SessionBus;
    std::unique_ptr<UPowerWatcher> m_UPower;
    std::unique_ptr<LogindWatcher> m_Logind;
    std::unique_ptr<DesktopSessionWatcher> m_Desktop;
    std::unique_ptr<X11StateWatcher> m_X11;

    // The X server's answers of the last poll.
    bool m_ServerScreensaver = false;
    bool m_OtherFullscreen = false;

    // The state as last reported; it starts where the power manager starts,
    // so only real changes are reported.
    bool m_MonitorOn = true;
    bool m_ScreensaverRunning = false;
    bool m_Fullscreen = false;
    bool m_Inhibited = false;
};
