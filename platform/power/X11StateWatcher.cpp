#include "X11StateWatcher.h"

#include "DesktopConnection.h"
#include "MonitorList.h"
#include "ScreenSaverState.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>
#include <X11/extensions/dpms.h>

#include <algorithm>
#include <unistd.h>

namespace
{
const long kMaxStateAtoms = 64;

// The 32-bit values of a window's property; empty when it is missing or the
// window is gone (the caller traps the errors).
std::vector<unsigned long> ReadProperty(Display* display, unsigned long window, Atom property, Atom type, long count)
{
    Atom actualType = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> values;
    if (XGetWindowProperty(display, window, property, 0, count, False, type, &actualType, &format, &items, &remaining,
                           &data) == Success &&
        data && actualType == type && format == 32)
    {
        const unsigned long* longs = reinterpret_cast<const unsigned long*>(data);
        values.assign(longs, longs + std::min<unsigned long>(items, static_cast<unsigned long>(count)));
    }
    if (data)
        XFree(data);
    return values;
}

// Handles and rectangles are all that is compared.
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
}

X11StateWatcher::X11StateWatcher() = default;

X11StateWatcher::~X11StateWatcher() = default;

bool X11StateWatcher::Start(const std::string& displayName, std::string* reason)
{
    m_Connection = std::make_unique<DesktopConnection>(displayName);
    if (!m_Connection->IsOpen())
    {
        m_Connection.reset();
        if (reason)
            *reason = "no X display";
        return false;
    }
    {
        DesktopConnection::Locked locked(*m_Connection);
        int eventBase = 0;
        int errorBase = 0;
        m_HasDpms = DPMSQueryExtension(locked.Get(), &eventBase, &errorBase) && DPMSCapable(locked.Get());
    }
    if (WatchDisplays())
    {
        DesktopConnection::Locked locked(*m_Connection);
        m_EventFd = ConnectionNumber(locked.Get());
    }
    return true;
}

bool X11StateWatcher::WatchDisplays()
{
    {
        DesktopConnection::Locked locked(*m_Connection);
        int eventBase = 0;
        int errorBase = 0;
        if (!m_Connection->HasRandr() || !XRRQueryExtension(locked.Get(), &eventBase, &errorBase))
            return false;
        XRRSelectInput(locked.Get(), locked.Root(),
                       RRScreenChangeNotifyMask | RRCrtcChangeNotifyMask | RROutputChangeNotifyMask);
    }
    m_Monitors = MonitorList(*m_Connection).QueryLayout();
    return true;
}

bool X11StateWatcher::DisplaysChanged(bool look)
{
    if (m_EventFd < 0)
        return false;
    {
        DesktopConnection::Locked locked(*m_Connection);
        while (XPending(locked.Get()) > 0)
        {
            XEvent event;
            XNextEvent(locked.Get(), &event);
            XRRUpdateConfiguration(&event);
            // Only RandR's events are selected. They only say that something
            // may have changed; the monitor list says whether it did.
            look = true;
        }
    }
    if (!look)
        return false;
    std::vector<DesktopMonitor> monitors = MonitorList(*m_Connection).QueryLayout();
    if (SameMonitors(monitors, m_Monitors))
        return false;
    m_Monitors = std::move(monitors);
    return true;
}

std::optional<bool> X11StateWatcher::IsMonitorOn()
{
    if (!m_HasDpms)
        return std::nullopt;
    DesktopConnection::Locked locked(*m_Connection);
    CARD16 level = DPMSModeOn;
    BOOL enabled = False;
    if (!DPMSInfo(locked.Get(), &level, &enabled) || !enabled)
        return std::nullopt;
    return level == DPMSModeOn;
}

bool X11StateWatcher::IsServerScreensaverOn()
{
    return ScreenSaverState(*m_Connection).SystemSaverActive();
}

bool X11StateWatcher::IsOtherFullscreenWindowActive()
{
    DesktopConnection::Locked locked(*m_Connection);
    if (!locked.Get())
        return false;
    const Atom activeAtom = m_Connection->Atom(locked, "_NET_ACTIVE_WINDOW");
    const Atom stateAtom = m_Connection->Atom(locked, "_NET_WM_STATE");
    const Atom fullscreenAtom = m_Connection->Atom(locked, "_NET_WM_STATE_FULLSCREEN");
    const Atom pidAtom = m_Connection->Atom(locked, "_NET_WM_PID");
    // The active window may be gone by the time its properties are read.
    DesktopConnection::ErrorTrap trap(locked);
    const std::vector<unsigned long> active = ReadProperty(locked.Get(), locked.Root(), activeAtom, XA_WINDOW, 1);
    if (active.empty() || active[0] == None)
        return false;
    const std::vector<unsigned long> pid = ReadProperty(locked.Get(), active[0], pidAtom, XA_CARDINAL, 1);
    if (!pid.empty() && pid[0] == static_cast<unsigned long>(getpid()))
        return false;
    const std::vector<unsigned long> states = ReadProperty(locked.Get(), active[0], stateAtom, XA_ATOM, kMaxStateAtoms);
    const bool fullscreen = std::find(states.begin(), states.end(), fullscreenAtom) != states.end();
    return !trap.Failed() && fullscreen;
}
