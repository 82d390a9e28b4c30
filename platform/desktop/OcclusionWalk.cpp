#include "OcclusionWalk.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>

namespace
{
// A window's 32-bit property as a list of values (empty when missing).
std::vector<unsigned long> ReadList(Display* display, Window window, Atom property, Atom type)
{
    std::vector<unsigned long> values;
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, property, 0, 65536, False, type, &actualType, &format, &count, &after,
                           &data) == Success &&
        data && actualType == type && format == 32)
    {
        const auto* items = reinterpret_cast<const unsigned long*>(data);
        values.assign(items, items + count);
    }
    if (data)
        XFree(data);
    return values;
}

bool Contains(const std::vector<unsigned long>& values, unsigned long value)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}
} // namespace

OcclusionWalk::OcclusionWalk(DesktopConnection& connection) : m_Connection(connection)
{
}

std::vector<DesktopRect> OcclusionWalk::CoveringWindows(pid_t ownPid)
{
    std::vector<DesktopRect> result;
    DesktopConnection::Locked locked(m_Connection);
    Display* display = locked.Get();
    if (!display)
        return result;
    const Atom stackingAtom = m_Connection.Atom(locked, "_NET_CLIENT_LIST_STACKING");
    const Atom pidAtom = m_Connection.Atom(locked, "_NET_WM_PID");
    const Atom stateAtom = m_Connection.Atom(locked, "_NET_WM_STATE");
    const Atom hiddenAtom = m_Connection.Atom(locked, "_NET_WM_STATE_HIDDEN");
    const Atom typeAtom = m_Connection.Atom(locked, "_NET_WM_WINDOW_TYPE");
    const Atom desktopType = m_Connection.Atom(locked, "_NET_WM_WINDOW_TYPE_DESKTOP");
    const Atom dockType = m_Connection.Atom(locked, "_NET_WM_WINDOW_TYPE_DOCK");
    const Atom extentsAtom = m_Connection.Atom(locked, "_NET_FRAME_EXTENTS");

    // Any window may vanish while we walk: a failed request only drops it.
    DesktopConnection::ErrorTrap trap(locked);
    std::vector<unsigned long> windows = ReadList(display, locked.Root(), stackingAtom, XA_WINDOW);
    if (windows.empty())
    {
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(display, locked.Root(), &root, &parent, &children, &count) && children)
            windows.assign(children, children + count);
        if (children)
            XFree(children);
    }

    for (const unsigned long window : windows)
    {
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(display, window, &attributes) || attributes.c_class != InputOutput ||
            attributes.map_state != IsViewable || attributes.override_redirect)
            continue;
        const std::vector<unsigned long> pid = ReadList(display, window, pidAtom, XA_CARDINAL);
        if (!pid.empty() && static_cast<pid_t>(pid[0]) == ownPid)
            continue;
        if (Contains(ReadList(display, window, stateAtom, XA_ATOM), hiddenAtom))
            continue;
        const std::vector<unsigned long> types = ReadList(display, window, typeAtom, XA_ATOM);
        if (Contains(types, desktopType) || Contains(types, dockType))
            continue;
        int x = 0;
        int y = 0;
        Window child = 0;
        if (!XTranslateCoordinates(display, window, locked.Root(), 0, 0, &x, &y, &child))
            continue;
        DesktopRect rect{x, y, attributes.width, attributes.height};
        const std::vector<unsigned long> extents = ReadList(display, window, extentsAtom, XA_CARDINAL);
        if (extents.size() == 4)
        {
            // left, right, top, bottom; a bogus value must not wrap the rectangle.
            const auto edge = [](unsigned long value) { return static_cast<int>(std::min(value, 4096UL)); };
            rect.x -= edge(extents[0]);
            rect.y -= edge(extents[2]);
            rect.width += edge(extents[0]) + edge(extents[1]);
            rect.height += edge(extents[2]) + edge(extents[3]);
        }
        result.push_back(rect);
    }
    return result;
}
