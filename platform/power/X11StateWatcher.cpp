#include "X11StateWatcher.h"

#include "DesktopConnection.h"
#include "DisplayChangeWatcher.h"
#include "ScreenSaverState.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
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
}

X11StateWatcher::X11StateWatcher(std::function<void()> onDisplayChange)
    : m_OnDisplayChange(std::move(onDisplayChange))
{
}

X11StateWatcher::~X11StateWatcher()
{
    m_DisplayWatcher.reset();
}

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
    m_DisplayName = displayName;
    return true;
}

void X11StateWatcher::WatchDisplayChanges()
{
    if (!m_Connection || m_DisplayWatcher)
        return;
    m_DisplayWatcher = std::make_unique<DisplayChangeWatcher>(m_OnDisplayChange);
    if (!m_DisplayWatcher->Start(m_DisplayName))
        m_DisplayWatcher.reset();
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
