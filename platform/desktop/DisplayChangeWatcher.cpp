#include "DisplayChangeWatcher.h"

#include "DesktopConnection.h"
#include "MonitorList.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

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
    if (m_Thread.IsRunning())
        return true;
    Stop();
    m_Connection = std::make_unique<DesktopConnection>(displayName);
    int errorBase = 0;
    bool ready = false;
    {
        DesktopConnection::Locked locked(*m_Connection);
        ready = locked.Get() && m_Connection->HasRandr() &&
                XRRQueryExtension(locked.Get(), &m_RandrEventBase, &errorBase);
        if (ready)
        {
            XRRSelectInput(locked.Get(), locked.Root(),
                           RRScreenChangeNotifyMask | RRCrtcChangeNotifyMask | RROutputChangeNotifyMask);
            XSync(locked.Get(), False);
        }
    }
    int fd = -1;
    if (ready)
    {
        m_Monitors = MonitorList(*m_Connection).QueryLayout();
        DesktopConnection::Locked locked(*m_Connection);
        fd = ConnectionNumber(locked.Get());
    }
    if (!ready || !m_Thread.Start(fd, kLookIntervalMs, [this]() { HandleEvents(); }))
    {
        m_Connection.reset();
        return false;
    }
    return true;
}

void DisplayChangeWatcher::Stop()
{
    m_Thread.Stop();
    m_Connection.reset();
}

bool DisplayChangeWatcher::MonitorsChanged()
{
    // Handles and rectangles are all that is compared.
    std::vector<DesktopMonitor> monitors = MonitorList(*m_Connection).QueryLayout();
    if (SameMonitors(monitors, m_Monitors))
        return false;
    m_Monitors = std::move(monitors);
    return true;
}

void DisplayChangeWatcher::HandleEvents()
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
    if (MonitorsChanged() && m_Thread.IsRunning())
        m_Callback();
}
