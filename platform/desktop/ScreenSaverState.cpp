#include "ScreenSaverState.h"

#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

std::atomic<bool> ScreenSaverState::s_Running{false};
std::atomic<int> ScreenSaverState::s_SavedTimeout{-1};

ScreenSaverState::ScreenSaverState(DesktopConnection& connection) : m_Connection(connection)
{
}

namespace
{
bool QueryInfo(const DesktopConnection& connection, const DesktopConnection::Locked& locked, XScreenSaverInfo& info)
{
    if (!locked.Get() || !connection.HasScreenSaverExtension())
        return false;
    return XScreenSaverQueryInfo(locked.Get(), locked.Root(), &info) != 0;
}

// The server's screen-saver settings, as XGetScreenSaver gives them.
struct SaverSettings
{
    int timeout = 0;
    int interval = 0;
    int blanking = 0;
    int exposures = 0;
};

SaverSettings ReadSettings(Display* display)
{
    SaverSettings settings;
    XGetScreenSaver(display, &settings.timeout, &settings.interval, &settings.blanking, &settings.exposures);
    return settings;
}
} // namespace

uint64_t ScreenSaverState::IdleMilliseconds()
{
    DesktopConnection::Locked locked(m_Connection);
    XScreenSaverInfo info{};
    return QueryInfo(m_Connection, locked, info) ? info.idle : 0;
}

bool ScreenSaverState::SystemSaverActive()
{
    DesktopConnection::Locked locked(m_Connection);
    XScreenSaverInfo info{};
    return QueryInfo(m_Connection, locked, info) && info.state == ScreenSaverOn;
}

bool ScreenSaverState::SystemSaverEnabled()
{
    DesktopConnection::Locked locked(m_Connection);
    if (!locked.Get())
        return false;
    return ReadSettings(locked.Get()).timeout > 0;
}

bool ScreenSaverState::SetSystemSaverEnabled(bool enabled)
{
    DesktopConnection::Locked locked(m_Connection);
    if (!locked.Get())
        return false;
    const SaverSettings settings = ReadSettings(locked.Get());
    int timeout = settings.timeout;
    if (!enabled && timeout > 0)
    {
        s_SavedTimeout = timeout;
        timeout = 0;
    }
    else if (enabled && timeout == 0)
    {
        // The server's default (-1) when we never switched it off ourselves.
        timeout = s_SavedTimeout.exchange(-1);
    }
    XSetScreenSaver(locked.Get(), timeout, settings.interval, settings.blanking, settings.exposures);
    XSync(locked.Get(), False);
    return true;
}

bool ScreenSaverState::Suspend(bool suspend)
{
    DesktopConnection::Locked locked(m_Connection);
    if (!locked.Get() || !m_Connection.HasScreenSaverExtension())
        return false;
    XScreenSaverSuspend(locked.Get(), suspend ? True : False);
    XFlush(locked.Get());
    return true;
}

void ScreenSaverState::SetRunning(bool running)
{
    if (s_Running.exchange(running) != running)
        Suspend(running);
}
