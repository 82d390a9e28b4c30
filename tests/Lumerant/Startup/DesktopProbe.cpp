#include "DesktopProbe.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace
{
// What a tray icon's window asks of the notification area.
const long SystemTrayRequestDock = 0;
}

DesktopProbe::DesktopProbe(const std::string& displayName) : m_Display(XOpenDisplay(displayName.c_str()))
{
}

DesktopProbe::~DesktopProbe()
{
    if (m_Display)
        XCloseDisplay(m_Display);
}

bool DesktopProbe::ActAsTray()
{
    const Window owner = XCreateSimpleWindow(m_Display, DefaultRootWindow(m_Display), 0, 0, 1, 1, 0, 0, 0);
    const Atom selection = XInternAtom(m_Display, "_NET_SYSTEM_TRAY_S0", False);
    m_TrayAtom = XInternAtom(m_Display, "_NET_SYSTEM_TRAY_OPCODE", False);
    XSetSelectionOwner(m_Display, selection, owner, CurrentTime);
    XSync(m_Display, False);
    return XGetSelectionOwner(m_Display, selection) == owner;
}

int DesktopProbe::DockRequests()
{
    ReadEvents();
    return m_DockRequests;
}

void DesktopProbe::CoverScreen(uint32_t colour)
{
    const Window root = DefaultRootWindow(m_Display);
    XWindowAttributes attributes;
    XGetWindowAttributes(m_Display, root, &attributes);
    const Window window = XCreateSimpleWindow(m_Display, root, 0, 0, static_cast<unsigned>(attributes.width),
                                              static_cast<unsigned>(attributes.height), 0, 0, colour);
    XMapRaised(m_Display, window);
    XSync(m_Display, False);
}

void DesktopProbe::MovePointer(int x, int y)
{
    XTestFakeMotionEvent(m_Display, -1, x, y, CurrentTime);
    XSync(m_Display, False);
}

std::vector<unsigned long> DesktopProbe::ScreenCoveringWindows()
{
    const Window root = DefaultRootWindow(m_Display);
    XWindowAttributes screen;
    XGetWindowAttributes(m_Display, root, &screen);
    Window rootReturn = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    std::vector<unsigned long> covering;
    if (!XQueryTree(m_Display, root, &rootReturn, &parent, &children, &count))
        return covering;
    for (unsigned int i = 0; i < count; ++i)
    {
        XWindowAttributes child;
        if (XGetWindowAttributes(m_Display, children[i], &child) && child.map_state == IsViewable && child.x <= 0 &&
            child.y <= 0 && child.x + child.width >= screen.width && child.y + child.height >= screen.height)
            covering.push_back(children[i]);
    }
    if (children)
        XFree(children);
    return covering;
}

void DesktopProbe::WatchRoot()
{
    XSelectInput(m_Display, DefaultRootWindow(m_Display), ExposureMask | SubstructureNotifyMask);
    XSync(m_Display, False);
    ReadEvents();
    m_RootEvents.clear();
}

const std::vector<DesktopProbe::RootEvent>& DesktopProbe::RootEvents()
{
    ReadEvents();
    return m_RootEvents;
}

void DesktopProbe::ReadEvents()
{
    XSync(m_Display, False);
    while (XPending(m_Display) > 0)
    {
        XEvent event;
        XNextEvent(m_Display, &event);
        switch (event.type)
        {
        case ClientMessage:
            if (event.xclient.message_type == m_TrayAtom && event.xclient.data.l[1] == SystemTrayRequestDock)
                ++m_DockRequests;
            break;
        case Expose:
            m_RootEvents.push_back({RootEvent::Exposed, event.xexpose.window, event.xexpose.x, event.xexpose.y,
                                    event.xexpose.width, event.xexpose.height});
            break;
        case MapNotify:
            m_RootEvents.push_back({RootEvent::ChildMapped, event.xmap.window, 0, 0, 0, 0});
            break;
        case UnmapNotify:
            m_RootEvents.push_back({RootEvent::ChildUnmapped, event.xunmap.window, 0, 0, 0, 0});
            break;
        case DestroyNotify:
            m_RootEvents.push_back({RootEvent::ChildDestroyed, event.xdestroywindow.window, 0, 0, 0, 0});
            break;
        default:
            break;
        }
    }
}
