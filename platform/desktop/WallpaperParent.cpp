#include "WallpaperParent.h"

#include "NativeWindowOps.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

WallpaperParent::WallpaperParent(DesktopConnection& connection) : m_Connection(connection)
{
}

WallpaperParent::~WallpaperParent()
{
    if (m_DesktopWindow)
        NativeWindowOps(m_Connection).Destroy(m_DesktopWindow);
}

WallpaperParent& WallpaperParent::Process()
{
    static WallpaperParent parent;
    return parent;
}

DesktopWindowId WallpaperParent::Find()
{
    std::lock_guard<std::mutex> guard(m_Mutex);
    if (m_Parent)
        return m_Parent;
    DesktopConnection::Locked locked(m_Connection);
    if (!locked.Get())
        return 0;
    if (!WindowManagerRuns(locked))
    {
        m_Parent = locked.Root();
        return m_Parent;
    }
    if (!m_DesktopWindow || !NativeWindowOps(m_Connection).Exists(m_DesktopWindow))
        m_DesktopWindow = CreateDesktopWindow(locked);
    m_Parent = m_DesktopWindow ? m_DesktopWindow : locked.Root();
    return m_Parent;
}

DesktopWindowId WallpaperParent::Cached() const
{
    std::lock_guard<std::mutex> guard(m_Mutex);
    return m_Parent;
}

void WallpaperParent::Forget()
{
    std::lock_guard<std::mutex> guard(m_Mutex);
    m_Parent = 0;
}

bool WallpaperParent::IsRoot() const
{
    std::lock_guard<std::mutex> guard(m_Mutex);
    return m_Parent != 0 && m_Parent == m_Connection.Root();
}

void WallpaperParent::UpdateSize()
{
    DesktopWindowId window = 0;
    {
        std::lock_guard<std::mutex> guard(m_Mutex);
        window = m_DesktopWindow;
    }
    if (window)
        NativeWindowOps(m_Connection).Place(window, VirtualScreen());
}

void WallpaperParent::Refresh()
{
    DesktopWindowId parent = Cached();
    DesktopConnection::Locked locked(m_Connection);
    if (!locked.Get())
        return;
    // Sent without waiting for the server: nothing is asked back, and the
    // connection keeps the error of a desktop window gone meanwhile.
    XClearArea(locked.Get(), parent ? parent : locked.Root(), 0, 0, 0, 0, True);
    XFlush(locked.Get());
}

DesktopRect WallpaperParent::VirtualScreen()
{
    DesktopConnection::Locked locked(m_Connection);
    if (!locked.Get())
        return DesktopRect();
    // Asked of the server: Xlib's cached screen size lags behind RandR changes.
    Window root = 0;
    int x = 0;
    int y = 0;
    unsigned int width = 0;
    unsigned int height = 0;
    unsigned int border = 0;
    unsigned int depth = 0;
    if (!XGetGeometry(locked.Get(), locked.Root(), &root, &x, &y, &width, &height, &border, &depth))
        return DesktopRect();
    return DesktopRect{0, 0, static_cast<int>(width), static_cast<int>(height)};
}

bool WallpaperParent::WindowManagerRuns(const DesktopConnection::Locked& locked)
{
    // A compliant window manager names a window of its own on the root and on
    // that window itself; a stale root property from a dead one does not count.
    const Atom check = m_Connection.Atom(locked, "_NET_SUPPORTING_WM_CHECK");
    auto readCheck = [&](Window window) -> Window {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        Window result = 0;
        if (XGetWindowProperty(locked.Get(), window, check, 0, 1, False, XA_WINDOW, &type, &format, &count, &after,
                               &data) == Success &&
            data && type == XA_WINDOW && format == 32 && count == 1)
            result = *reinterpret_cast<unsigned long*>(data);
        if (data)
            XFree(data);
        return result;
    };
    DesktopConnection::ErrorTrap trap(locked);
    const Window child = readCheck(locked.Root());
    if (!child)
        return false;
    const Window self = readCheck(child);
    return !trap.Failed() && self == child;
}

DesktopWindowId WallpaperParent::CreateDesktopWindow(const DesktopConnection::Locked& locked)
{
    NativeWindowOps ops(m_Connection);
    const DesktopWindowId window = ops.Create(0, "Lumerant Desktop");
    if (!window)
        return 0;
    Display* display = locked.Get();
    DesktopConnection::ErrorTrap trap(locked);
    const Atom type = m_Connection.Atom(locked, "_NET_WM_WINDOW_TYPE_DESKTOP");
    XChangeProperty(display, window, m_Connection.Atom(locked, "_NET_WM_WINDOW_TYPE"), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&type), 1);
    const Atom states[] = {m_Connection.Atom(locked, "_NET_WM_STATE_BELOW"),
                           m_Connection.Atom(locked, "_NET_WM_STATE_STICKY"),
                           m_Connection.Atom(locked, "_NET_WM_STATE_SKIP_TASKBAR"),
                           m_Connection.Atom(locked, "_NET_WM_STATE_SKIP_PAGER")};
    XChangeProperty(display, window, m_Connection.Atom(locked, "_NET_WM_STATE"), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(states), 4);
    // On every workspace.
    const long allDesktops = 0xFFFFFFFFL;
    XChangeProperty(display, window, m_Connection.Atom(locked, "_NET_WM_DESKTOP"), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&allDesktops), 1);
    ops.Place(window, VirtualScreen());
    ops.Show(window);
    ops.Lower(window);
    if (trap.Failed())
    {
        ops.Destroy(window);
        return 0;
    }
    return window;
}
