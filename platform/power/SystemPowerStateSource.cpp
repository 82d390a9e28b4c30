#include "SystemPowerStateSource.h"

#include "BusConnection.h"
#include "DesktopConnection.h"
#include "DesktopSessionWatcher.h"
#include "LogindWatcher.h"
#include "ScreenSaverState.h"
#include "UPowerWatcher.h"
#include "X11StateWatcher.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

SystemPowerStateSource::SystemPowerStateSource(LogFunction log, std::chrono::milliseconds pollPeriod)
    : m_Log(std::move(log)), m_PollPeriod(pollPeriod), m_WakeFd(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
}

SystemPowerStateSource::~SystemPowerStateSource()
{
    if (m_WakeFd >= 0)
        close(m_WakeFd);
}

void SystemPowerStateSource::Wake()
{
    const uint64_t one = 1;
    if (m_WakeFd >= 0 && write(m_WakeFd, &one, sizeof(one)) < 0)
    {
        // The counter is already non-zero: the wait ends anyway.
    }
}

void SystemPowerStateSource::Stop()
{
    m_Stopped = true;
    Wake();
}

std::optional<bool> SystemPowerStateSource::ReadScreensaverActive()
{
    if (!DesktopConnection::Process().IsOpen())
        return std::nullopt;
    return ScreenSaverState().SystemSaverEnabled();
}

void SystemPowerStateSource::WriteScreensaverActive(bool active)
{
    if (DesktopConnection::Process().IsOpen())
        ScreenSaverState().SetSystemSaverEnabled(active);
}

// Connecting happens on the waiting thread, so that creating the source
// never waits for a bus or the X server. Each part is a round trip or more to
// a bus or the server: a stop between two of them leaves the rest.
void SystemPowerStateSource::Start(std::vector<PowerEvent>& events)
{
    m_Started = true;
    m_NextPoll = std::chrono::steady_clock::now();
    std::string reason;
    m_SystemBus = BusConnection::Open(BusConnection::Bus::System, &reason);
    if (!m_SystemBus)
        m_Log("Power state: no system bus (" + reason + "); battery, sleep and session lock keep their defaults");
    else
    {
        auto upower = std::make_unique<UPowerWatcher>();
        if (upower->Start(*m_SystemBus, events, &reason))
            m_UPower = std::move(upower);
        else
            m_Log("Power state: UPower cannot be asked (" + reason + "); mains power assumed");
        if (m_Stopped)
            return;
        auto logind = std::make_unique<LogindWatcher>();
        if (logind->Start(*m_SystemBus, &reason))
            m_Logind = std::move(logind);
        else
            m_Log("Power state: logind cannot be asked (" + reason + "); no sleep or session lock reported");
        if (!m_UPower && !m_Logind)
            m_SystemBus.reset();
    }
    if (m_Stopped)
        return;
    m_SessionBus = BusConnection::Open(BusConnection::Bus::Session, &reason);
    if (m_SessionBus)
    {
        m_Desktop = std::make_unique<DesktopSessionWatcher>(*m_SessionBus);
        if (!m_Desktop->Start(&reason))
        {
            m_Log("Power state: the desktop's screen saver cannot be followed (" + reason + ")");
            m_Desktop.reset();
            m_SessionBus.reset();
        }
    }
    else
        m_Log("Power state: no session bus (" + reason + "); screen saver and inhibitors not asked");
    if (m_Stopped)
        return;
    auto x11 = std::make_unique<X11StateWatcher>();
    if (x11->Start(std::string(), &reason))
        m_X11 = std::move(x11);
    else
        m_Log("Power state: " + reason + "; monitor power and full-screen windows not watched");
}

void SystemPowerStateSource::WaitForEvents(std::vector<PowerEvent>& events, std::chrono::milliseconds timeout)
{
    const size_t before = events.size();
    if (m_Stopped)
        return;
    if (!m_Started)
        Start(events);
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;)
    {
        ReadSystemBus(events);
        ReadSessionBus();
        ReportCombined(events);
        const auto now = std::chrono::steady_clock::now();
        const bool pollNow = now >= m_NextPoll;
        if (pollNow)
        {
            Poll(events);
            m_NextPoll = now + m_PollPeriod;
        }
        // After the poll's requests, which may have read events of the server too.
        if (m_X11 && m_X11->DisplaysChanged(pollNow))
            events.push_back({PowerEvent::Kind::DisplayChange, 0});
        if (events.size() > before || now >= deadline)
            return;

        pollfd fds[4];
        nfds_t count = 0;
        fds[count++] = {m_WakeFd, POLLIN, 0};
        if (m_X11 && m_X11->EventFd() >= 0)
            fds[count++] = {m_X11->EventFd(), POLLIN, 0};
        if (m_SystemBus && m_SystemBus->Fd() >= 0)
            fds[count++] = {m_SystemBus->Fd(), POLLIN, 0};
        if (m_SessionBus && m_SessionBus->Fd() >= 0)
            fds[count++] = {m_SessionBus->Fd(), POLLIN, 0};
        const auto wait = std::max(std::chrono::milliseconds(0),
                                   std::chrono::duration_cast<std::chrono::milliseconds>(std::min(deadline, m_NextPoll) - now));
        poll(fds, count, static_cast<int>(wait.count()) + 1);
        uint64_t wakes = 0;
        if ((fds[0].revents & POLLIN) && read(m_WakeFd, &wakes, sizeof(wakes)) > 0)
            return;
    }
}

void SystemPowerStateSource::ReadSystemBus(std::vector<PowerEvent>& events)
{
    if (!m_SystemBus)
        return;
    while (BusMessage message = m_SystemBus->NextMessage())
    {
        if (dbus_message_get_type(message.get()) != DBUS_MESSAGE_TYPE_SIGNAL)
            continue;
        if (m_UPower && m_UPower->Handle(message.get(), events))
            continue;
        if (m_Logind)
            m_Logind->Handle(message.get(), events);
    }
    if (!m_SystemBus->IsConnected())
    {
        m_Log("Power state: the system bus went away; battery, sleep and session lock no longer followed");
        m_UPower.reset();
        m_Logind.reset();
        m_SystemBus.reset();
    }
}

void SystemPowerStateSource::ReadSessionBus()
{
    if (!m_SessionBus)
        return;
    while (BusMessage message = m_SessionBus->NextMessage())
    {
        if (dbus_message_get_type(message.get()) == DBUS_MESSAGE_TYPE_SIGNAL)
            m_Desktop->Handle(message.get());
    }
    if (!m_SessionBus->IsConnected())
    {
        m_Log("Power state: the session bus went away; screen saver and inhibitors no longer followed");
        m_Desktop.reset();
        m_SessionBus.reset();
    }
}

void SystemPowerStateSource::Poll(std::vector<PowerEvent>& events)
{
    if (!m_X11)
        return;
    if (std::optional<bool> monitorOn = m_X11->IsMonitorOn())
        Report(m_MonitorOn, *monitorOn, PowerEvent::Kind::MonitorPower, events);
    // Nothing can be shown meanwhile: the rest waits until the monitor is on
    // and the session unlocked.
    if (!m_MonitorOn || (m_Logind && m_Logind->IsLocked()))
        return;
    m_ServerScreensaver = m_X11->IsServerScreensaverOn();
    m_OtherFullscreen = m_X11->IsOtherFullscreenWindowActive();
    ReportCombined(events);
}

void SystemPowerStateSource::ReportCombined(std::vector<PowerEvent>& events)
{
    const bool screensaver = m_ServerScreensaver || (m_Desktop && m_Desktop->IsScreensaverActive());
    const bool inhibited = (m_Desktop && m_Desktop->IsInhibited()) || (m_Logind && m_Logind->IsIdleInhibited());
    Report(m_ScreensaverRunning, screensaver, PowerEvent::Kind::ScreensaverRunning, events);
    Report(m_Fullscreen, m_OtherFullscreen, PowerEvent::Kind::FullscreenActive, events);
    Report(m_Inhibited, inhibited, PowerEvent::Kind::InhibitorHeld, events);
}

void SystemPowerStateSource::Report(bool& last, bool value, PowerEvent::Kind kind,
                                    std::vector<PowerEvent>& events)
{
    if (last == value)
        return;
    last = value;
    events.push_back({kind, value ? 1u : 0u});
}
