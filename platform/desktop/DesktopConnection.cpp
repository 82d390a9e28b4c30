#include "DesktopConnection.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <X11/extensions/Xrandr.h>
#include <X11/extensions/scrnsaver.h>

namespace
{
// Xlib's error handler is process-wide. The layer's handler is put in once
// and keeps the errors of the layer's connections; it hands the others to
// the handler that was there before it.
std::mutex g_ConnectionsMutex;
// Each connection's display and its error flag.
std::vector<std::pair<Display*, bool*>> g_Connections;
XErrorHandler g_PreviousHandler = nullptr;
std::once_flag g_HandlerInstalled;

int ErrorHandler(Display* display, XErrorEvent* error)
{
    bool* seen = nullptr;
    {
        std::lock_guard<std::mutex> guard(g_ConnectionsMutex);
        for (const auto& entry : g_Connections)
        {
            if (entry.first == display)
                seen = entry.second;
        }
    }
    if (seen)
    {
        *seen = true;
        return 0;
    }
    return g_PreviousHandler ? g_PreviousHandler(display, error) : 0;
}
} // namespace

DesktopConnection::DesktopConnection(const std::string& displayName)
{
    m_Display = XOpenDisplay(displayName.empty() ? nullptr : displayName.c_str());
    if (!m_Display)
        return;
    std::call_once(g_HandlerInstalled, [] { g_PreviousHandler = XSetErrorHandler(ErrorHandler); });
    {
        std::lock_guard<std::mutex> guard(g_ConnectionsMutex);
        g_Connections.emplace_back(m_Display, &m_ErrorSeen);
    }
    m_DisplayName = DisplayString(m_Display);
    m_Root = DefaultRootWindow(m_Display);
    int eventBase = 0;
    int errorBase = 0;
    m_HasRandr = XRRQueryExtension(m_Display, &eventBase, &errorBase);
    m_HasXFixes = XFixesQueryExtension(m_Display, &eventBase, &errorBase);
    m_HasScreenSaver = XScreenSaverQueryExtension(m_Display, &eventBase, &errorBase);
    if (m_HasRandr)
    {
        // XRRGetMonitors needs RandR 1.5.
        int major = 0;
        int minor = 0;
        m_HasRandr = XRRQueryVersion(m_Display, &major, &minor) && (major > 1 || (major == 1 && minor >= 5));
    }
    if (m_HasXFixes)
    {
        // Hiding the cursor needs XFixes 4; the version must be announced before use.
        int major = 4;
        int minor = 0;
        m_HasXFixes = XFixesQueryVersion(m_Display, &major, &minor) && major >= 4;
    }
}

DesktopConnection::~DesktopConnection()
{
    if (!m_Display)
        return;
    XCloseDisplay(m_Display);
    std::lock_guard<std::mutex> guard(g_ConnectionsMutex);
    g_Connections.erase(std::remove_if(g_Connections.begin(), g_Connections.end(),
                                       [this](const auto& entry) { return entry.second == &m_ErrorSeen; }),
                        g_Connections.end());
}

DesktopConnection& DesktopConnection::Process()
{
    static DesktopConnection connection{std::string()};
    return connection;
}

unsigned long DesktopConnection::Atom(const Locked& locked, const char* name)
{
    return locked.Get() ? XInternAtom(locked.Get(), name, False) : 0;
}

DesktopConnection::Locked::Locked(DesktopConnection& connection)
    : m_Lock(connection.m_Mutex), m_Connection(&connection), m_Display(connection.m_Display),
      m_Root(connection.m_Root)
{
}

DesktopConnection::ErrorTrap::ErrorTrap(const Locked& locked)
    : m_Connection(locked.Get() ? &locked.Owner() : nullptr), m_OuterFailed(false)
{
    if (!m_Connection)
        return;
    // Errors of earlier requests are not this trap's.
    XSync(m_Connection->m_Display, False);
    m_OuterFailed = m_Connection->m_ErrorSeen;
    m_Connection->m_ErrorSeen = false;
}

DesktopConnection::ErrorTrap::~ErrorTrap()
{
    if (!m_Connection)
        return;
    XSync(m_Connection->m_Display, False);
    m_Connection->m_ErrorSeen = m_OuterFailed || m_Connection->m_ErrorSeen;
}

bool DesktopConnection::ErrorTrap::Failed()
{
    if (!m_Connection)
        return true;
    XSync(m_Connection->m_Display, False);
    return m_Connection->m_ErrorSeen;
}
