#include "DisplayChangeWatcher.h"

#include "DesktopConnection.h"
#include "MonitorList.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <cerrno>

#include <poll.h>

namespace
{
constexpr int kLookIntervalMs = 1000;

bool SameMonitors(const std::vector<DesktopMonitor>& a, const std::vector<DesktopMonitor>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
    {
        if (a[i].handle != b[i].handle || a[i].rect != b[i].rect)
            return false;
    }
    return true;
}
} // namespace

DisplayChangeWatcher::DisplayChangeWatcher(std::function<void()> callback) : m_Callback(std::move(callback))
{
}

DisplayChangeWatcher::~DisplayChangeWatcher()
{
    Stop();
}

bool DisplayChangeWatcher::Start(const std::string& displayName)
{
    if (m_Running)
        return true;
    // A thread that ended on its own (connection lost) is collected first.
    Stop();
    m_Connection = std::make_unique<DesktopConnection>(displayName);
    int errorBase = 0;
    bool ready = false;
    {
        DesktopConnection::Locked locked(*m_Connection);
        ready = locked.Get() && m_Connection->HasRandr() &&
                XRRQueryExtension(locked.Get(), &m_RandrEventBase, &errorBase) && m_WakePipe.Open();
        if (ready)
        {
            XRRSelectInput(locked.Get(), locked.Root(),
                           RRScreenChangeNotifyMask | RRCrtcChangeNotifyMask | RROutputChangeNotifyMask);
            XSync(locked.Get(), False);
        }
    }
    if (!ready)
    {
        m_Connection.reset();
        return false;
    }
    m_Monitors = MonitorList(*m_Connection).Query();
    m_Running = true;
    m_Thread = std::thread(&DisplayChangeWatcher::Run, this);
    return true;
}

void DisplayChangeWatcher::Stop()
{
    if (!m_Thread.joinable())
        return;
    m_Running = false;
    m_WakePipe.Wake();
    m_Thread.join();
    m_WakePipe.Close();
    m_Connection.reset();
}

bool DisplayChangeWatcher::MonitorsChanged()
{
    std::vector<DesktopMonitor> monitors = MonitorList(*m_Connection).Query();
    if (SameMonitors(monitors, m_Monitors))
        return false;
    m_Monitors = std::move(monitors);
    return true;
}

void DisplayChangeWatcher::Run()
{
    int fd = -1;
    {
        DesktopConnection::Locked locked(*m_Connection);
        fd = ConnectionNumber(locked.Get());
    }
    pollfd fds[2] = {{fd, POLLIN, 0}, {m_WakePipe.ReadEnd(), POLLIN, 0}};
    while (m_Running)
    {
        {
            DesktopConnection::Locked locked(*m_Connection);
            while (XPending(locked.Get()) > 0)
            {
                XEvent event;
                XNextEvent(locked.Get(), &event);
                XRRUpdateConfiguration(&event);
            }
        }
        // Events only say that something may have changed; the monitor list
        // says whether it did.
        if (MonitorsChanged() && m_Running)
            m_Callback();
        const int ready = poll(fds, 2, kLookIntervalMs);
        if (ready < 0 && errno != EINTR)
            break;
        if (fds[0].revents & (POLLERR | POLLHUP))
            break;
    }
    m_Running = false;
}
