#include "FakeSystemTray.h"

#include <X11/Xlib.h>

FakeSystemTray::FakeSystemTray(const std::string& display)
    : m_Display(XOpenDisplay(display.c_str()))
{
    if (!m_Display)
        return;
    const int screen = DefaultScreen(m_Display);
    const Window root = RootWindow(m_Display, screen);
    const Window window = XCreateSimpleWindow(m_Display, root, 0, 0, 1, 1, 0, 0, 0);
    const std::string selectionName = "_NET_SYSTEM_TRAY_S" + std::to_string(screen);
    const Atom selection = XInternAtom(m_Display, selectionName.c_str(), False);
    XSetSelectionOwner(m_Display, selection, window, CurrentTime);
    if (XGetSelectionOwner(m_Display, selection) != window)
    {
        XDestroyWindow(m_Display, window);
        XSync(m_Display, False);
        return;
    }
    m_Window = window;

    XEvent announcement{};
    announcement.xclient.type = ClientMessage;
    announcement.xclient.window = root;
    announcement.xclient.message_type = XInternAtom(m_Display, "MANAGER", False);
    announcement.xclient.format = 32;
    announcement.xclient.data.l[0] = CurrentTime;
    announcement.xclient.data.l[1] = static_cast<long>(selection);
    announcement.xclient.data.l[2] = static_cast<long>(window);
    XSendEvent(m_Display, root, False, StructureNotifyMask, &announcement);
    XSync(m_Display, False);
}

FakeSystemTray::~FakeSystemTray()
{
    if (!m_Display)
        return;
    if (m_Window)
        XDestroyWindow(m_Display, m_Window);
    XCloseDisplay(m_Display);
}
